#pragma once
// The X11 clipboard for pictures, which SDL carries only as text: a connection of its own to the
// X server and a small window that owns the CLIPBOARD selection while a copied picture is there.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quilbo {

class X11Clipboard {
 public:
  X11Clipboard();
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // False when there is no X display to talk to (another window system, or none).
  bool open();

  // Holds the bytes of a PNG picture on the clipboard, as image/png, until another program
  // takes the clipboard.
  void offerPicture(std::vector<uint8_t> png);

  // The picture the clipboard holds now, as the bytes of the first image type it offers among
  // `types` (e.g. image/png, then image/bmp), with the type that was taken; false when it holds
  // none or its owner does not answer within `timeoutMs`.
  bool takePicture(const std::vector<std::string>& types, int timeoutMs,
                   std::vector<uint8_t>& bytes, std::string& type);

  // Answers other programs that ask for the picture offered; called whenever the window's
  // events are pumped.
  void serve();

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
};

}  // namespace quilbo
