// Picking a help page's text in the program's language.
#include "text/help_pages.h"

#include <array>

namespace quilbo {

extern const std::array<std::span<const HelpLine>, size_t(HelpPage::Count)> kSpanishHelpPages;
extern const std::array<std::span<const HelpLine>, size_t(HelpPage::Count)> kEnglishHelpPages;

std::span<const HelpLine> helpPageLines(Language language, HelpPage page) {
  const auto& pages = language == Language::English ? kEnglishHelpPages : kSpanishHelpPages;
  return pages[size_t(page)];
}

}  // namespace quilbo
