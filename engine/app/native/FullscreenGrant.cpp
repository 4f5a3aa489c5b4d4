#include "engine/app/FullscreenGrant.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace engine {
namespace {

// The window manager lists what it supports on the root window; no list, no window manager.
bool WindowManagerSupports(Display* display, const char* state) {
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom wanted = XInternAtom(display, state, True);
  if (supported == None || wanted == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* list = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &remaining, &list) != Success ||
      list == nullptr)
    return false;
  bool found = false;
  const Atom* atoms = reinterpret_cast<const Atom*>(list);
  for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  XFree(list);
  return found;
}

}  // namespace

// Other desktops (Wayland, a compositor of their own) grant it themselves.
bool DesktopGrantsFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  return WindowManagerSupports(info.info.x11.display, "_NET_WM_STATE_FULLSCREEN");
}

}  // namespace engine
