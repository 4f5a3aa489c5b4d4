/*
 * Draws the base class's quads through SDL, into a window or an off-screen surface. Draw, Clear
 * and ApplyClip build Commands; Submit records them for a window and executes them at once for the
 * surface. With fast paths on, one clear and one opaque fill are held back until a later command
 * shows whether they can be dropped or merged, so reading or presenting starts with FlushHeld.
 * Prepare brings a texture's GPU copy up to date before its command is queued. Present skips a
 * recorded frame equal to the one on screen, and otherwise replays it.
 */
#include "engine/gfx/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/gfx/EdgeBleed.h"
#include "engine/gfx/TurnedQuadRaster.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::gfx {
namespace {

// SDL keeps rows from the top: texture row y (from the bottom) is SDL row height - 1 - y.
constexpr SDL_PixelFormatEnum kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// For opaque pictures on a software renderer: without an alpha channel, a faded draw (a screen
// fading out) takes SDL's surface-alpha blitter, several times faster than per-pixel alpha.
constexpr SDL_PixelFormatEnum kOpaqueFormat = SDL_PIXELFORMAT_RGB888;

// Every GPU copy gets its own number, so frames can tell copies apart after an address is reused.
std::uint64_t NextCopySerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

class SdlBinding final : public TextureBinding {
 public:
  SdlBinding(std::weak_ptr<SdlRenderer::Device> device, std::shared_ptr<RenderStats> stats, SDL_Texture* texture,
             int width, int height, SDL_PixelFormatEnum format)
      : device_(std::move(device)), stats_(std::move(stats)), texture_(texture), width_(width), height_(height),
        format_(format), serial_(NextCopySerial()) {
    // A failed creation is counted neither here nor in the destructor, which keeps LiveTextures
    // balanced.
    if (texture_ != nullptr) ++stats_->texturesCreated;
  }
  ~SdlBinding() override {
    if (texture_ == nullptr) return;
    // Once the device is gone, SDL frees the texture along with its renderer, so destroying it
    // here as well would free it twice. The release is counted either way.
    if (!device_.expired()) SDL_DestroyTexture(texture_);
    ++stats_->texturesReleased;
  }

  // A copy made by another renderer, of another size or in another format cannot be updated in
  // place, so Prepare replaces it. An expired device locks to null and never equals a live one.
  bool Fits(const std::shared_ptr<SdlRenderer::Device>& device, const Texture& texture,
            SDL_PixelFormatEnum format) const {
    return device_.lock() == device && width_ == texture.Width() && height_ == texture.Height() && format_ == format;
  }
  // Null when SDL could not make the texture (too large, out of memory).
  SDL_Texture* Native() const { return texture_; }
  SDL_PixelFormatEnum Format() const { return format_; }
  std::uint64_t Serial() const { return serial_; }

 private:
  std::weak_ptr<SdlRenderer::Device> device_;
  std::shared_ptr<RenderStats> stats_;
  SDL_Texture* texture_;
  int width_;
  int height_;
  SDL_PixelFormatEnum format_;
  std::uint64_t serial_;
};

std::uint8_t ToByte(float channel) { return Color::ToByte(channel); }

// The slack of a thousandth of a pixel keeps float rounding from sending an upright quad down the
// path for turned ones.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Upright and not mirrored: SDL_RenderCopyF draws it with linear filtering on every back end.
bool IsUprightRect(const Quad& c) {
  // With y pointing down, the bottom corners have the larger y. The last two comparisons reject
  // mirrored quads, half turns and quads without area, whose edges are also parallel to the
  // screen's.
  return Near(c[0].y, c[1].y) && Near(c[2].y, c[3].y) && Near(c[0].x, c[3].x) && Near(c[1].x, c[2].x) &&
         c[1].x > c[0].x && c[0].y > c[3].y;
}

// The whole pixels a clip rect keeps.
SDL_Rect ClipPixels(const Rect& clip) {
  // Rounds outwards, so a partly covered pixel stays inside: x 10.4 with width 5.2 ends at 15.6
  // and becomes left 10, width 6.
  const int left = static_cast<int>(std::floor(clip.x));
  const int top = static_cast<int>(std::floor(clip.y));
  return {left, top, static_cast<int>(std::ceil(clip.x + clip.width)) - left,
          static_cast<int>(std::ceil(clip.y + clip.height)) - top};
}

// The texture pixels a source rect (origin bottom-left) names, in SDL rows from the top.
SDL_Rect SourcePixels(const Rect& source, int textureHeight) {
  // A source at y 10 with height 20 in a texture 64 high starts at SDL row 64 - 10 - 20 = 34.
  return {static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(textureHeight - source.y - source.height)),
          static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Color ToSdl(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

// A changed pixel also changes the bleed of its four neighbours.
PixelBlock GrownByOnePixel(const PixelBlock& block, int width, int height) {
  // Clamped to the picture: a single pixel at (0, 5) in a 16 x 16 texture grows to x 0, y 4, width
  // 2, height 3.
  const int left = std::max(block.x - 1, 0);
  const int bottom = std::max(block.y - 1, 0);
  const int right = std::min(block.x + block.width + 1, width);
  const int top = std::min(block.y + block.height + 1, height);
  return {left, bottom, right - left, top - bottom};
}

// Writes `block` of the picture into the SDL texture, which keeps its other pixels.
bool UploadBlock(SDL_Texture* native, SDL_PixelFormatEnum format, const Texture& texture, const PixelBlock& block) {
  // The block counts y from the bottom, while the SDL rect starts at the block's top row.
  const SDL_Rect rect{block.x, texture.Height() - block.y - block.height, block.width, block.height};
  void* destination = nullptr;
  int pitch = 0;
  // Locked memory is write-only and need not hold the old pixels, so the rows written below have
  // to fill the entire rect. On failure the caller leaves uploadedVersion alone, and the next draw
  // tries again.
  if (SDL_LockTexture(native, &rect, &destination, &pitch) != 0) {
    log::Warning("Could not upload texture '" + texture.Name() + "': " + SDL_GetError());
    return false;
  }
  const std::vector<Color32> pixels = WithEdgeColorBled(texture.RawPixels(), texture.Width(), texture.Height(), block);
  sdl::WriteRowsFromTheTop(pixels, block.width, block.height, format, destination, pitch);
  SDL_UnlockTexture(native);
  return true;
}

}  // namespace

// Tries an accelerated renderer with vsync first, then a software one, and returns null when both
// fail. No surface is passed on, so turned quads in a window go through DrawGeometry.
std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, true));
}

// The software renderer draws into the surface, which the SdlRenderer keeps both for that and
// because DrawTurned writes its pixels directly. Frames are not recorded: each submitted command
// is drawn at once.
std::unique_ptr<SdlRenderer> SdlRenderer::Headless(int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat));
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
  if (renderer == nullptr) {
    log::Error("Could not create a " + std::to_string(width) + " x " + std::to_string(height) +
               " off-screen renderer: " + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, std::move(surface), false));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, sdl::SurfacePtr surface, bool recordsFrames)
    : device_(std::make_shared<Device>(Device{renderer})), surface_(std::move(surface)), recordsFrames_(recordsFrames),
      software_(IsSoftware(renderer)) {
  // Accelerated renderers leave scaledCopies_ null, and Draw and Present test for that.
  if (software_) scaledCopies_ = std::make_unique<SdlScaledCopies>(renderer);
}

SdlRenderer::~SdlRenderer() {
  // Both renderers go before the surfaces they draw into: surface_ and blendProbeSurface_ are
  // members, released only after this body has run.
  if (blendProbe_ != nullptr) SDL_DestroyRenderer(blendProbe_);
  scaledCopies_.reset();
  SDL_Renderer* renderer = device_->renderer;
  device_.reset();  // textures still alive now skip SDL_DestroyTexture: SDL frees them below
  SDL_DestroyRenderer(renderer);
}

int SdlRenderer::OutputWidth() const {
  int width = 0;
  SDL_GetRendererOutputSize(device_->renderer, &width, nullptr);
  return width;
}

int SdlRenderer::OutputHeight() const {
  int height = 0;
  SDL_GetRendererOutputSize(device_->renderer, nullptr, &height);
  return height;
}

void SdlRenderer::Clear(Color color) {
  Command command;
  command.kind = Command::Kind::Clear;
  command.color = color;
  if (!FastPaths()) {
    Submit(command);
    return;
  }
  // Held back: a full-screen opaque fill drawn next makes it pointless.
  FlushHeld();
  // There is room for one held clear; FlushHeld has just sent on any earlier one, so the order of
  // commands is kept.
  heldClear_ = command;
}

void SdlRenderer::ApplyClip(const Rect* clip) {
  Command command;
  command.kind = clip == nullptr ? Command::Kind::NoClip : Command::Kind::Clip;
  if (clip != nullptr) command.source = *clip;
  // Kept here in whole pixels because SDL may not know the clip yet: in a recorded frame the
  // command runs only at replay, while Submit and UseScaledCopy need the clip now.
  clip_ = clip == nullptr ? std::nullopt : std::optional(ClipPixels(*clip));
  Submit(command);
}

// Keeps the order clear, fill, command. FlushFill re-enters this method with the held fill, and
// that inner call settles the held clear before the fill goes out.
void SdlRenderer::Submit(const Command& command) {
  FlushFill();
  if (heldClear_) {
    // Copied and reset before the nested Submit, which would otherwise find the same clear still
    // held. The clear is dropped only if the command is an opaque quad, textured or not, that
    // covers the whole output with no clip set.
    const Command clear = *heldClear_;
    heldClear_.reset();
    if (!(command.kind == Command::Kind::Quad && command.opaque && !clip_ && CoversOutput(command.corners))) {
      Submit(clear);
    }
  }
  if (recordsFrames_) {
    frame_.push_back(command);
  } else {
    Execute(command);
  }
}

// Leaves frame_ filled, since Present still has to keep it as the frame now shown.
void SdlRenderer::Replay() {
  for (const Command& command : frame_) Execute(command);
}

// Returns true when the fill has been taken over and must not be submitted. An opaque fill
// replaces a held one with the same corners or becomes the new held one; a see-through fill is
// mixed into a held one with the same corners. Everything else returns false and goes to Submit,
// which sends the held fill first. Clip changes pass through Submit too, so folded fills share one
// clip.
bool SdlRenderer::FoldFill(const Command& command) {
  if (!FastPaths() || command.kind != Command::Kind::Quad || command.native != nullptr ||
      !IsUprightRect(command.corners)) {
    return false;
  }
  if (heldFill_ && heldFill_->corners == command.corners) {
    if (command.opaque) {
      heldFill_ = command;
      return true;
    }
    const std::optional<Color> blended = BlendedOver(heldFill_->color, command.color);
    if (blended) heldFill_->color = *blended;
    return blended.has_value();
  }
  if (!command.opaque) return false;
  // The held fill has other corners, so it has to be drawn before this one takes its place.
  FlushFill();
  heldFill_ = command;
  return true;
}

void SdlRenderer::FlushFill() {
  if (!heldFill_) return;
  const Command fill = *heldFill_;
  // Reset before Submit, which calls FlushFill again; with the fill still held, the two would call
  // each other without end.
  heldFill_.reset();
  Submit(fill);
}

void SdlRenderer::FlushHeld() {
  FlushFill();
  // A clear is still held here only if there was no fill, because submitting a fill settles the
  // clear as well.
  if (!heldClear_) return;
  const Command clear = *heldClear_;
  heldClear_.reset();
  Submit(clear);
}

// Corner 0 is the bottom-left and corner 3 the top-left. On an 800 x 600 output a right edge at
// 799.5 does not count as covering, and the clear is kept.
bool SdlRenderer::CoversOutput(const Quad& corners) const {
  return IsUprightRect(corners) && corners[0].x <= 0 && corners[3].y <= 0 &&
         corners[1].x >= static_cast<float>(OutputWidth()) && corners[0].y >= static_cast<float>(OutputHeight());
}

// Lets SDL's software renderer do the blending on a 1 x 1 surface, so the folded colour carries
// its rounding rather than that of a formula written here. Results are cached by colour pair.
std::optional<Color> SdlRenderer::BlendedOver(Color below, Color above) {
  const SDL_Color b = ToSdl(below);
  const SDL_Color a = ToSdl(above);
  // Seven bytes packed into 56 bits: the lower colour's red, green and blue, then all four
  // channels of the upper one. The lower alpha is left out because held fills are opaque.
  const std::uint64_t key = (std::uint64_t{b.r} << 48) | (std::uint64_t{b.g} << 40) | (std::uint64_t{b.b} << 32) |
                            (std::uint64_t{a.r} << 24) | (std::uint64_t{a.g} << 16) | (std::uint64_t{a.b} << 8) | a.a;
  if (const auto found = blendedColors_.find(key); found != blendedColors_.end()) return found->second;
  if (blendProbe_ == nullptr) {
    blendProbeSurface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kTextureFormat));
    blendProbe_ = blendProbeSurface_ ? SDL_CreateSoftwareRenderer(blendProbeSurface_.get()) : nullptr;
  }
  if (blendProbe_ == nullptr) return std::nullopt;  // then both fills are drawn
  std::uint8_t pixel[4] = {};
  // The first fill overwrites what the previous probe left in the pixel; only the second one
  // blends.
  SDL_SetRenderDrawBlendMode(blendProbe_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(blendProbe_, b.r, b.g, b.b, 255);
  SDL_RenderFillRect(blendProbe_, nullptr);
  SDL_SetRenderDrawBlendMode(blendProbe_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(blendProbe_, a.r, a.g, a.b, a.a);
  SDL_RenderFillRect(blendProbe_, nullptr);
  // RGBA32 names the byte order in memory on every platform, so pixel[0] is red whatever the
  // endianness.
  if (SDL_RenderReadPixels(blendProbe_, nullptr, SDL_PIXELFORMAT_RGBA32, pixel, 4) != 0) return std::nullopt;
  const Color blended{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1.0f};
  // Colours that animate would grow the table without end.
  if (blendedColors_.size() > 4096) blendedColors_.clear();
  blendedColors_.emplace(key, blended);
  return blended;
}

void SdlRenderer::Present() {
  FlushHeld();
  if (recordsFrames_) {
    if (shownValid_ && !replayed_ && frame_ == shown_) {
      // The screen already shows this frame: neither drawn nor presented, so no vsync wait either.
      ++stats_->framesUnchanged;
      frame_.clear();
      return;
    }
    if (!replayed_) Replay();
    // Swapping instead of copying lets both vectors keep their storage from frame to frame.
    shown_.swap(frame_);
    frame_.clear();
    shownValid_ = true;
    replayed_ = false;
  }
  SDL_RenderPresent(device_->renderer);
  ++stats_->framesPresented;
  if (scaledCopies_) scaledCopies_->EndFrame();
}

// Runs one command against SDL, either straight from Submit or during Replay. A quad takes the
// first path that fits: a ready-made scaled copy, a turned quad, a solid rect, or a textured rect.
void SdlRenderer::Execute(const Command& command) {
  SDL_Renderer* renderer = device_->renderer;
  const SDL_Color c = ToSdl(command.color);
  switch (command.kind) {
    case Command::Kind::Clear:
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderClear(renderer);
      return;
    case Command::Kind::NoClip: SDL_RenderSetClipRect(renderer, nullptr); return;
    case Command::Kind::Clip: {
      const SDL_Rect rect = ClipPixels(command.source);
      SDL_RenderSetClipRect(renderer, &rect);
      return;
    }
    case Command::Kind::Quad: break;
  }
  // Blending an opaque source only costs time: the result is the source itself.
  const SDL_BlendMode blend = command.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (command.stretched != nullptr) {
    // Blend mode and modulation stay with the SDL texture after a draw, so each draw sets them
    // anew instead of inheriting those of the last quad that used it.
    SDL_SetTextureBlendMode(command.stretched, blend);
    SDL_SetTextureColorMod(command.stretched, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(command.stretched, c.a);
    SDL_RenderCopy(renderer, command.stretched, nullptr, &command.stretchedTarget);
    return;
  }
  if (command.native == nullptr) {
    SDL_SetRenderDrawBlendMode(renderer, blend);
  } else {
    SDL_SetTextureBlendMode(command.native, blend);
  }
  const Quad& corners = command.corners;
  if (!IsUprightRect(corners)) {
    // DrawTurned needs the off-screen surface and, for a textured quad, the picture itself, which
    // recorded commands do not carry. The others are left to SDL as triangles.
    if (surface_ && (command.native == nullptr || command.picture != nullptr)) {
      DrawTurned(command);
    } else {
      DrawGeometry(command);
    }
    return;
  }
  // The rect starts at the top-left corner, number 3; its height is bottom minus top because y
  // points down.
  const SDL_FRect destination{corners[0].x, corners[3].y, corners[1].x - corners[0].x, corners[0].y - corners[3].y};
  if (command.native == nullptr) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &destination);
    return;
  }
  SDL_SetTextureColorMod(command.native, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(command.native, c.a);
  const SDL_Rect sourceRect = SourcePixels(command.source, command.textureHeight);
  SDL_RenderCopyF(renderer, command.native, &sourceRect, &destination);
}

// Returns the SDL texture holding the current version of the picture, or null when it could not be
// created or filled, in which case Draw drops the quad. An existing copy is reused if it fits, and
// only changed pixels are sent when the texture can name them.
SDL_Texture* SdlRenderer::Prepare(const Texture& texture) {
  auto* binding = dynamic_cast<SdlBinding*>(texture.Binding());
  // A failed creation stays behind as a binding with a null texture. It is tried again only when
  // the version, size, format or device differs.
  const bool failedBefore = binding != nullptr && binding->Native() == nullptr;
  // A picture that turns see-through (or opaque) gets a copy of the other format, taken whole.
  const SDL_PixelFormatEnum format = software_ && texture.IsOpaque() ? kOpaqueFormat : kTextureFormat;
  if (binding == nullptr || !binding->Fits(device_, texture, format) ||
      (failedBefore && binding->uploadedVersion != texture.Version())) {
    SDL_Texture* native = SDL_CreateTexture(device_->renderer, format, SDL_TEXTUREACCESS_STREAMING, texture.Width(),
                                            texture.Height());
    if (native == nullptr) {
      // Remember the failure for this version, so the warning is not repeated every frame.
      log::Warning("Could not create GPU texture for '" + texture.Name() + "': " + SDL_GetError());
      texture.SetBinding(
          std::make_unique<SdlBinding>(device_, stats_, nullptr, texture.Width(), texture.Height(), format));
      texture.Binding()->uploadedVersion = texture.Version();
      return nullptr;
    }
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    texture.SetBinding(std::make_unique<SdlBinding>(device_, stats_, native, texture.Width(), texture.Height(), format));
    binding = static_cast<SdlBinding*>(texture.Binding());
  }
  if (binding->Native() == nullptr) return nullptr;
  if (binding->uploadedVersion != texture.Version()) {
    // No value means the whole picture is sent. An empty block sends nothing, yet uploadedVersion
    // still moves on below. A 4 x 4 change away from the edges is sent as 6 x 6 and counts 36
    // pixels.
    const std::optional<PixelBlock> changed = texture.ChangedSince(binding->uploadedVersion);
    if (!changed || !changed->Empty()) {
      const PixelBlock block = changed ? GrownByOnePixel(*changed, texture.Width(), texture.Height())
                                       : PixelBlock{0, 0, texture.Width(), texture.Height()};
      if (!UploadBlock(binding->Native(), binding->Format(), texture, block)) return nullptr;
      ++stats_->textureUploads;
      if (changed) ++stats_->partialUploads;
      stats_->uploadedPixels += static_cast<std::uint64_t>(block.width) * static_cast<std::uint64_t>(block.height);
    }
    binding->uploadedVersion = texture.Version();
  }
  return binding->Native();
}

void SdlRenderer::Draw(const Texture* texture, const Rect& source, const Quad& corners, Color color) {
  Command command;
  command.source = source;
  command.corners = corners;
  command.color = color;
  if (texture != nullptr) {
    // Uploads happen now, while the texture is surely alive; the draw may come at the frame's end.
    command.native = Prepare(*texture);
    if (command.native == nullptr) return;
    const auto* binding = static_cast<const SdlBinding*>(texture->Binding());
    // The serial and version record which pixels the command stands for: the SDL texture's address
    // stays the same when a new version is uploaded into it.
    command.copy = binding->Serial();
    command.version = binding->uploadedVersion;
    command.textureWidth = texture->Width();
    command.textureHeight = texture->Height();
    if (scaledCopies_ && FastPaths()) UseScaledCopy(*texture, command);
    // A recorded command can outlive the Texture, so only commands executed within this call carry
    // the pointer.
    if (!recordsFrames_) command.picture = texture;
  }
  // With fast paths off this is false for every quad, so each one is blended and no fill is ever
  // held. It also takes a full alpha byte: a half-faded opaque picture still needs blending.
  command.opaque = FastPaths() && ToByte(color.a) == 255 && (texture == nullptr || texture->IsOpaque());
  if (FoldFill(command)) return;
  Submit(command);
}

// Looks up a copy already stretched to the target size, so that Execute can draw it without
// scaling. Whenever this returns early, command.stretched stays unset and the quad takes the
// general path.
void SdlRenderer::UseScaledCopy(const Texture& texture, Command& command) {
  const Quad& corners = command.corners;
  if (!IsUprightRect(corners)) return;
  // Corners no int can hold (a broken layout) are far off the output: the general path takes them.
  constexpr float kFarthestPixel = 1 << 24;
  // Written as a negated test so that NaN is caught too: comparisons with it are false, and
  // converting it to int is undefined.
  for (const Vec2& corner : corners)
    if (!(std::fabs(corner.x) < kFarthestPixel && std::fabs(corner.y) < kFarthestPixel)) return;
  // The software renderer draws at these whole pixels.
  const SDL_Rect target{static_cast<int>(corners[0].x), static_cast<int>(corners[3].y),
                        static_cast<int>(corners[1].x - corners[0].x), static_cast<int>(corners[0].y - corners[3].y)};
  // Compared with the target below: when both have the same size in pixels, there is nothing to
  // stretch. As for the target, its size is cut from the difference of the corners, so edges at
  // 10.6 and 50.2 give x 10 and width 39.
  const SDL_Rect source = SourcePixels(command.source, command.textureHeight);
  if (target.w <= 0 || target.h <= 0 || (target.w == source.w && target.h == source.h)) return;
  // The target has to lie wholly inside both the clip and the output. A clip may reach past the
  // output, so its edges are limited to it: a clip starting at x -5 counts from 0.
  const SDL_Rect bounds = clip_.value_or(SDL_Rect{0, 0, OutputWidth(), OutputHeight()});
  if (target.x < std::max(bounds.x, 0) || target.y < std::max(bounds.y, 0) ||
      target.x + target.w > std::min(bounds.x + bounds.w, OutputWidth()) ||
      target.y + target.h > std::min(bounds.y + bounds.h, OutputHeight())) {
    return;
  }
  command.stretched = scaledCopies_->Get(texture, command.copy, source, target.w, target.h);
  command.stretchedTarget = target;
}

// Writes straight into the off-screen surface, bypassing SDL's renderer, and so has to apply the
// clip itself. Execute comes here only when surface_ is set.
void SdlRenderer::DrawTurned(const Command& command) {
  SDL_Renderer* renderer = device_->renderer;
  SDL_RenderFlush(renderer);  // what SDL has queued lands first
  SDL_Surface* surface = surface_.get();
  SDL_Rect clip{0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
  // SDL gives the pitch in bytes, while the pixels are addressed as 32-bit values, hence the
  // division by 4. The clip is cut to the surface so that its bounds stay within the pixel memory.
  const ArgbPixels target{static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, std::max(clip.x, 0),
                          std::max(clip.y, 0), std::min(clip.x + clip.w, surface->w),
                          std::min(clip.y + clip.h, surface->h)};
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  DrawTurnedQuad(target, command.picture, command.source, command.corners, command.color);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void SdlRenderer::DrawGeometry(const Command& command) {
  const SDL_Color c = ToSdl(command.color);
  const Rect& source = command.source;
  const Quad& corners = command.corners;
  SDL_Texture* native = command.native;
  float u0 = 0, u1 = 0, vBottom = 0, vTop = 0;
  if (native != nullptr) {
    // Tint and alpha travel in the vertex colours here, so the texture's own modulation, perhaps
    // left over from an upright draw, is set to neutral.
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    const float w = static_cast<float>(command.textureWidth);
    const float h = static_cast<float>(command.textureHeight);
    u0 = source.x / w;
    u1 = (source.x + source.width) / w;
    // Texture coordinates run from the top: a source at y 16 with height 16 in a texture 64 high
    // gives vBottom 0.75 and vTop 0.5.
    vBottom = 1.0f - source.y / h;
    vTop = 1.0f - (source.y + source.height) / h;
  }
  const SDL_Vertex vertices[4] = {
      {{corners[0].x, corners[0].y}, c, {u0, vBottom}},
      {{corners[1].x, corners[1].y}, c, {u1, vBottom}},
      {{corners[2].x, corners[2].y}, c, {u1, vTop}},
      {{corners[3].x, corners[3].y}, c, {u0, vTop}},
  };
  // Two triangles that share the diagonal from the bottom-left to the top-right corner.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(device_->renderer, native, vertices, 4, kIndices, 6);
}

// Held commands are flushed first, and a recorded frame is replayed, because until then SDL has
// drawn none of it. Setting replayed_ tells Present that the recording has already been drawn.
std::shared_ptr<Texture> SdlRenderer::ReadPixels() {
  FlushHeld();
  if (recordsFrames_ && !replayed_) {
    Replay();
    replayed_ = true;
  }
  const int width = OutputWidth();
  const int height = OutputHeight();
  std::vector<Color32> rows(static_cast<std::size_t>(width) * height);
  const int pitch = width * static_cast<int>(sizeof(Color32));
  if (SDL_RenderReadPixels(device_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), pitch) != 0) {
    log::Warning(std::string("Could not read the frame: ") + SDL_GetError());
    return nullptr;
  }
  auto frame = Texture::Create(width, height, "Screen");
  auto pixels = frame->Pixels();
  // SDL delivers the top row first and the Texture stores the bottom row first, so rows are copied
  // in reverse: with a height of 3, row 0 lands in row 2.
  for (int row = 0; row < height; ++row) {
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width);
  }
  return frame;
}

}  // namespace engine::gfx
