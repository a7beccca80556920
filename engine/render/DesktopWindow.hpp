#pragma once
#include <memory>
#include <string>
#include <string_view>

class Texture2D;
class EventSystem;

// The desktop front end: a window that shows the frame scaled to fit (letterboxed, the
// landscape phone shape kept), with the keyboard mapped to the virtual buttons and axes and
// the left mouse button acting as a finger on the touch screen.
class DesktopWindow {
 public:
  struct KeyBinding {
    const char* key;     // as the player reads it
    const char* target;  // the button or axis name
    float axisValue;     // 0 for a button
  };
  // The keyboard map (also printed by --help and listed in the README).
  static const KeyBinding* Bindings(int& count);

  DesktopWindow();
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False, with the reason logged, when no window can be opened (no display).
  bool Open(std::string_view title, int width, int height);
  // Hands the window's events to the input and the event system; false once the player closed it.
  bool PumpEvents(EventSystem* events);
  void Present(const Texture2D& frame);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
