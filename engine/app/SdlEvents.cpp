/*
 * Routes each SDL event either to Input or back to the caller as an AppSignal. The mouse and the
 * first finger compete for one pointer: mouseDown_ and finger_ record which holds it, and a press
 * from the other is dropped until it lifts. Positions reach Input in drawable pixels, so the pixel
 * scale and drawable size have to be current before events are handled; at their initial 1, every
 * touch falls within one pixel of the corner.
 */
#include "engine/app/SdlEvents.h"

#include <cctype>
#include <string>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Keys without a case take SDL's own name in lower case, so "Left Shift" becomes "left shift"; a
// key SDL cannot name gives an empty string.
std::string KeyName(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the platform back key
      return "escape";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    default: break;
  }
  std::string name = SDL_GetKeyName(code);
  // SDL's names are UTF-8, and std::tolower is undefined for negative values, hence the unsigned
  // cast.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

SdlEventTranslator::SdlEventTranslator() {
  // Touches arrive once, as finger events; SDL must not echo them as mouse events or the other way round.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Android then delivers its back button as SDLK_AC_BACK, which KeyName reports as "escape",
  // instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

AppSignal SdlEventTranslator::Handle(const SDL_Event& event) {
  auto mousePoint = [this](int x, int y) { return Vec2{x * pixelScaleX_, y * pixelScaleY_}; };
  auto fingerPoint = [this](const SDL_TouchFingerEvent& f) {
    // A touch at 0.5 across a 1080-pixel-wide drawable gives x = 540.
    return Vec2{f.x * static_cast<float>(drawableWidth_), f.y * static_cast<float>(drawableHeight_)};
  };
  switch (event.type) {
    case SDL_QUIT: return AppSignal::Quit;
    case SDL_APP_WILLENTERBACKGROUND: return AppSignal::Pause;
    case SDL_APP_DIDENTERFOREGROUND: return AppSignal::Resume;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: return AppSignal::Pause;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return AppSignal::Resume;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return AppSignal::Resized;
        case SDL_WINDOWEVENT_LEAVE: Input::HoverEnd(); return AppSignal::None;
        default: return AppSignal::None;
      }
    case SDL_MOUSEBUTTONDOWN:
      // finger_ is tested for presence, not value, so a finger whose id is 0 still blocks the
      // mouse.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || finger_) break;
      mouseDown_ = true;
      Input::HoverMove(mousePoint(event.button.x, event.button.y));
      Input::PointerDown(mousePoint(event.button.x, event.button.y), Input::PointerKind::Mouse);
      break;
    case SDL_MOUSEBUTTONUP:
      // A release counts only after an accepted press, which keeps each mouse PointerUp paired
      // with a PointerDown.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      Input::PointerUp(mousePoint(event.button.x, event.button.y));
      Input::HoverMove(mousePoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      // A held button drags; only a free mouse hovers.
      if (mouseDown_) {
        Input::PointerMove(mousePoint(event.motion.x, event.motion.y));
      } else {
        Input::HoverMove(mousePoint(event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
    case SDL_FINGERDOWN:
      if (finger_ || mouseDown_) break;
      Input::HoverEnd();  // a touch screen has no hover: a mouse still resting somewhere must not keep one
      finger_ = event.tfinger.fingerId;
      Input::PointerDown(fingerPoint(event.tfinger), Input::PointerKind::Touch);
      break;
    case SDL_FINGERMOTION:
      // An empty finger_ equals no id, so this also drops fingers whose press was ignored.
      if (finger_ == event.tfinger.fingerId) Input::PointerMove(fingerPoint(event.tfinger));
      break;
    case SDL_FINGERUP:
      if (finger_ != event.tfinger.fingerId) break;
      finger_.reset();
      Input::PointerUp(fingerPoint(event.tfinger));
      break;
    case SDL_KEYDOWN: HandleKey(event.key, true); break;
    case SDL_KEYUP: HandleKey(event.key, false); break;
    case SDL_TEXTINPUT: Input::TextInput(event.text.text); break;
    default: break;
  }
  return AppSignal::None;
}

void SdlEventTranslator::HandleWheel(const SDL_MouseWheelEvent& wheel) {
  if (wheel.which == SDL_TOUCH_MOUSEID || finger_) return;
  // Touchpads send fractions of a notch; the precise values keep them.
  Vec2 notches{wheel.preciseX, wheel.preciseY};
  // A flipped wheel reports opposite signs: 2 notches become -2.
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = notches * -1.0f;
  // Hover moves first, so the scroll applies where the mouse is now; during a drag it stays put.
  if (!mouseDown_) Input::HoverMove({wheel.mouseX * pixelScaleX_, wheel.mouseY * pixelScaleY_});
  Input::Scroll(notches);
}

void SdlEventTranslator::HandleKey(const SDL_KeyboardEvent& key, bool down) {
  const std::string name = KeyName(key.keysym.sym);
  if (!down) {
    Input::KeyUp(name);
    return;
  }
  // Held keys repeat only for deleting letters; a repeated escape would close screen after screen.
  if (key.repeat && name != "backspace") return;
  Input::KeyDown(name);
}

}  // namespace engine
