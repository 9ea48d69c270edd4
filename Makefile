# The two commands a new user needs: `make run` and `make test`.
RUN_PACKAGES  := g++ cmake make pkg-config libsdl2-dev libpng-dev libgif-dev libx11-dev
TEST_PACKAGES := $(RUN_PACKAGES) gcc libx11-dev libgtest-dev xvfb xauth xdotool xclip python3 gifsicle \
                 desktop-file-utils appstream groff-base dpkg-dev lintian shared-mime-info \
                 xdg-utils libglib2.0-bin librsvg2-bin tumbler dbus
BENCH_PACKAGES := $(TEST_PACKAGES) libbenchmark-dev imagemagick
DEB_PACKAGES := $(RUN_PACKAGES) dpkg-dev lintian
FUZZ_PACKAGES := $(RUN_PACKAGES) clang libclang-rt-14-dev
FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 60
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build install bench fuzz soak screenshots deb deps-run deps-test deps-bench deps-fuzz \
        deps-deb clean

# Installs only what is missing, so a second run does not touch the package manager.
define install_missing
	@missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps-run:
	$(call install_missing,$(RUN_PACKAGES))

deps-test:
	$(call install_missing,$(TEST_PACKAGES))

deps-bench:
	$(call install_missing,$(BENCH_PACKAGES))

deps-fuzz:
	$(call install_missing,$(FUZZ_PACKAGES))

deps-deb:
	$(call install_missing,$(DEB_PACKAGES))

build: deps-run
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILBO_TESTS=OFF >/dev/null
	cmake --build build -j $(JOBS) --target quilbo quilbo-convert

# The programs, desktop entry, icons, file types, thumbnailer, manual pages, AppStream metadata,
# examples and README under $(PREFIX)
# (DESTDIR=... stages them for a package).
install: deps-run
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILBO_TESTS=OFF >/dev/null
	cmake --build build -j $(JOBS)
	cmake --install build --prefix $(PREFIX)

# The editor works in run/, a copy of examples/ made the first time only: saving there never
# changes a tracked file, and later runs leave what you made there alone.
run: build
	@[ -d run ] || { rm -rf run.new && cp -r examples run.new && rm -f run.new/make_examples.py && \
	  mv run.new run && echo "make run: the editor works in run/, a copy of examples/"; }
	cd run && ../build/quilbo $(ARGS)

# quilbo_VERSION_ARCH.deb here, built in Release with Debian's hardening flags and judged by
# lintian (an error fails, warnings are shown).
deb: deps-deb
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DQUILBO_TESTS=OFF >/dev/null
	cmake --build build-deb -j $(JOBS)
	@package="$$(bash tools/make_deb.sh build-deb .)" && lintian --fail-on error "$$package" && \
	  echo "make deb: $$package"

# The pictures of doc/screens.md, drawn by the program from doc/screenshots/*.script.
screenshots: build
	$(call install_missing,python3)
	bash tools/screenshots/draw.sh build/quilbo doc/screenshots

test: deps-test deps-web-test
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILBO_WERROR=ON >/dev/null
	cmake --build build-test -j $(JOBS)
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILBO_WERROR=ON -DQUILBO_SANITIZE=ON >/dev/null
	cmake --build build-asan -j $(JOBS)
	@echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web
	@echo "== unit, scenario and end-to-end tests =="
	cd build-test && ctest --output-on-failure -j $(JOBS)

bench: deps-bench web deps-web-test
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUILBO_TESTS=OFF -DQUILBO_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	bash bench/run.sh build-bench
	@echo "== web_idle_cpu"
	node bench/web_idle_cpu.js build-web

fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILBO_TESTS=OFF \
	  -DQUILBO_FUZZ=ON -DQUILBO_SANITIZE=ON >/dev/null
	cmake --build build-fuzz -j $(JOBS)
	@# New inputs go to build-fuzz/corpus/<target>; the seeds in fuzz/corpus/<target> stay as they are.
	cd build-fuzz && for f in ./*_fuzz; do \
	  name=$$(basename $$f); seeds=../fuzz/corpus/$$name; mkdir -p corpus/$$name; \
	  if [ -d $$seeds ]; then set -- $$seeds; else set --; fi; \
	  $$f -max_total_time=$(FUZZ_SECONDS) corpus/$$name "$$@" || exit 1; done

# Three random users, each for an hour of machine time, under AddressSanitizer and UBSan.
soak: deps-test
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUILBO_WERROR=ON -DQUILBO_SANITIZE=ON >/dev/null
	cmake --build build-asan -j $(JOBS) --target quilbo_tests
	QUILBO_RANDOM_USER_MINUTES=$(SOAK_MINUTES) ASAN_OPTIONS=detect_leaks=1 \
	  build-asan/quilbo_tests --gtest_filter='RandomUser.*'

clean:
	rm -rf build build-test build-asan build-bench build-fuzz build-web build-deb

# ---- The editor in a web page, built with emscripten into build-web/.
WEB_PACKAGES := emscripten python3 g++ libpng-dev
WEB_PORT ?= 8080
# Debian's emscripten finds its JavaScript modules (acorn) only through NODE_PATH.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: web web-run deps-web deps-web-test

deps-web:
	$(call install_missing,$(WEB_PACKAGES))

# The browser tests drive the system's Chromium through puppeteer-core, which never fetches a
# browser of its own; npm comes from Debian only where no npm is installed.
deps-web-test: deps-web
	$(call install_missing,chromium)
	@command -v npm >/dev/null || { echo "Installing: npm"; $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq npm; }
	@cd tests/e2e/web && [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
	@# The game engines the converter's sprite sheets are tried in, at pinned versions.
	@cd tests/e2e/engines && [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  npm ci --no-audit --no-fund --loglevel=error

web: deps-web
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build build-web -j $(JOBS)

# The web build puts the page's own files, and nothing else, in build-web/site/.
web-run: web
	@echo "Quilbo in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web/site
