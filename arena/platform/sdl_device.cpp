#include "platform/sdl_device.h"

#include <algorithm>
#include <cmath>

// Blend effects on SDL:
//   0  replace                     SDL_BLENDMODE_NONE
//   2  dst + src (one, one)         accelerated: composed (ONE, ONE, ADD); software: see below
//   4  src*a + dst*(1-a)            SDL_BLENDMODE_BLEND, a = texture alpha (corner alpha ignored)
//   5  as 4, a = texture * corners  SDL_BLENDMODE_BLEND
//   6  dst + src*a                  SDL_BLENDMODE_ADD, a = texture alpha (corner alpha ignored)
//   7  as 6, a = texture * corners  SDL_BLENDMODE_ADD
// Texture colour is always multiplied by the corner colours. Untextured primitives have
// no texture alpha: their colour's alpha is a for 4..7. Unknown effect codes draw as 4.
// SDL's BLEND and ADD modes are exactly (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) and (SRC_ALPHA, ONE)
// on the colour channels, so only effect 2 needs a composed mode. The software renderer
// accepts no composed modes; there effect 2 uses ADD with the corner alpha forced to 255 and
// a copy of the texture whose alpha is 255 everywhere, which gives dst + src exactly. What
// still differs on the software renderer: the destination's alpha channel (the screen
// ignores it), and vertices land on whole pixels, so turned or scaled sprites can be up to
// a pixel off there.

namespace {

SDL_Color to_sdl(uint32_t drawing_colour) {
  uint32_t argb = swap_rb(drawing_colour);  // drawing colours keep red in the low byte
  return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                   static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

// The colour a share t of the way from c1 to c2, channel by channel.
uint32_t colour_between(uint32_t c1, uint32_t c2, double t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = (c1 >> shift) & 255, b = (c2 >> shift) & 255;
    out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
  }
  return out;
}

bool corner_alpha_used(int effect) { return effect == kEffectBlendDiffuse || effect == kEffectAddDiffuse; }

// Queued geometry: the screen is cut into cells of kCell x kCell pixels that remember the
// latest run drawn over them.
constexpr int kCell = 16;
constexpr size_t kMaxRuns = 65535;      // run numbers fit the cells' 16 bits
constexpr size_t kRunSearch = 64;       // runs looked back for one of the same texture and mode
constexpr size_t kMaxRunVerts = 60000;  // a run this full starts another

struct Box {
  float x0, y0, x1, y1;
};
Box bounds(const SDL_Vertex v[4]) {
  Box b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
  for (int i = 1; i < 4; ++i) {
    b.x0 = std::min(b.x0, v[i].position.x);
    b.x1 = std::max(b.x1, v[i].position.x);
    b.y0 = std::min(b.y0, v[i].position.y);
    b.y1 = std::max(b.y1, v[i].position.y);
  }
  return b;
}

}  // namespace

// ---- SdlImage ----

SdlImage::SdlImage(SdlDevice& dev, int w, int h, int pw, int ph) : Image(w, h, pw, ph), dev_(&dev) {
  if (w <= 0 || h <= 0) return;
  tex_ = SDL_CreateTexture(dev.ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!tex_) return;
  SDL_SetTextureScaleMode(tex_, dev.image_scale_);
  dev.images_.push_back(this);
}

SdlImage::~SdlImage() {
  if (!dev_) return;  // detached: the device already freed the textures
  auto& v = dev_->images_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (dev_->queued(tex_) || (opaque_ && dev_->queued(opaque_))) dev_->flush();
  if (opaque_) SDL_DestroyTexture(opaque_);
  if (tex_) SDL_DestroyTexture(tex_);
}

void SdlImage::detach() {
  if (opaque_) SDL_DestroyTexture(opaque_);
  if (tex_) SDL_DestroyTexture(tex_);
  opaque_ = tex_ = nullptr;
  dev_ = nullptr;
}

void SdlImage::upload(int x, int y, int w, int h) {
  opaque_dirty_ = true;
  if (!tex_ || !dev_) return;
  // The texture may be queued for drawing: draw the queue first, with the old pixels.
  if (dev_->queued(tex_)) dev_->flush();
  ++dev_->stats_.uploads;
  dev_->stats_.upload_pixels += static_cast<int64_t>(w) * h;
  SDL_Rect r{x, y, w, h};
  SDL_UpdateTexture(tex_, &r, pixels_.data() + static_cast<size_t>(y) * width_ + x, width_ * 4);
}

SDL_Texture* SdlImage::opaque_texture() {
  if (!tex_ || !dev_) return nullptr;
  if (!opaque_) {
    opaque_ = SDL_CreateTexture(dev_->ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width_, height_);
    if (!opaque_) return tex_;
    SDL_SetTextureScaleMode(opaque_, dev_->image_scale_);
    opaque_dirty_ = true;
  }
  if (opaque_dirty_) {
    if (dev_->queued(opaque_)) dev_->flush();
    std::vector<uint32_t> copy(pixels_);
    for (uint32_t& p : copy) p |= 0xFF000000u;
    SDL_UpdateTexture(opaque_, nullptr, copy.data(), width_ * 4);
    opaque_dirty_ = false;
  }
  return opaque_;
}

// ---- SdlDevice ----

std::unique_ptr<SdlDevice> SdlDevice::create(const DeviceOptions& opt, std::string* error) {
  std::unique_ptr<SdlDevice> d(new SdlDevice());
  if (!d->init(opt, error)) return nullptr;
  return d;
}

bool SdlDevice::init(const DeviceOptions& opt, std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return false;
  };
  headless_ = opt.headless;
  merge_apart_ = opt.merge_apart;
  info_.width = std::clamp(opt.width, 16, 8192);
  info_.height = std::clamp(opt.height, 16, 8192);
  info_.bit_depth = 32;
  info_.back_buffers = opt.back_buffers;
  info_.windowed = opt.windowed;
  info_.antialias = opt.antialias;
  info_.dithering = opt.dithering;
  info_.vsync = opt.vsync;
  image_scale_ = opt.antialias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;

  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail("SDL video");

  if (headless_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, info_.width, info_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return fail("frame surface");
    ren_ = SDL_CreateSoftwareRenderer(surface_);
    if (!ren_) return fail("software renderer");
    software_ = true;
  } else {
    // SDL falls back to its window-less drivers when there is no display; a windowed game
    // must not run invisibly then (unless that driver was asked for by name).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
      if (error) *error = "no display available for the game window (use --headless to run without one)";
      return false;
    }
    // The window: the logical screen scaled by the largest whole factor that fits the
    // desktop comfortably, centred; it can be resized and keeps the picture letterboxed.
    int scale = 1;
    SDL_Rect usable;
    if (opt.windowed && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      while (info_.width * (scale + 1) <= usable.w * 9 / 10 &&
             info_.height * (scale + 1) <= usable.h * 9 / 10)
        ++scale;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!opt.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    win_ = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            info_.width * scale, info_.height * scale, flags);
    if (!win_) return fail("window");
    SDL_SetWindowMinimumSize(win_, info_.width / 2, info_.height / 2);
    // The renderer queues draws until present even when a driver is named in the
    // environment (SDL stops queueing then unless asked).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (opt.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!opt.software) ren_ = SDL_CreateRenderer(win_, -1, rflags | SDL_RENDERER_ACCELERATED);
    if (!ren_) {
      ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
      if (!ren_) return fail("renderer");
    }
    SDL_RendererInfo ri;
    SDL_GetRendererInfo(ren_, &ri);
    software_ = (ri.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  info_.hardware = !software_;
  cells_x_ = (info_.width + kCell - 1) / kCell;
  cells_y_ = (info_.height + kCell - 1) / kCell;
  cell_run_.assign(static_cast<size_t>(cells_x_) * cells_y_, 0);

  target_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, info_.width,
                              info_.height);
  if (!target_) return fail("render target");
  if (SDL_SetRenderTarget(ren_, target_) != 0) return fail("render target");

  // Untextured primitives are drawn with a white texture: the blend mode then belongs to
  // a texture on every renderer (the software renderer ignores the draw blend mode of
  // untextured geometry), and primitives batch like sprites.
  white_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!white_) return fail("texture");
  const uint32_t white_px = 0xFFFFFFFFu;
  SDL_UpdateTexture(white_, nullptr, &white_px, 4);
  SDL_SetTextureScaleMode(white_, SDL_ScaleModeNearest);

  SDL_BlendMode one_one = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                                     SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                     SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  custom_blend_ = !software_ && SDL_SetTextureBlendMode(white_, one_one) == 0;
  add_one_one_ = custom_blend_ ? one_one : SDL_BLENDMODE_ADD;
  SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_NONE);
  clear(0xFF000000u);
  return true;
}

SdlDevice::~SdlDevice() {
  // Images still alive lose their textures now and stay harmless afterwards.
  runs_.clear();
  run_count_ = 0;
  for (SdlImage* img : images_) img->detach();
  images_.clear();
  if (white_) SDL_DestroyTexture(white_);
  if (target_) SDL_DestroyTexture(target_);
  if (ren_) SDL_DestroyRenderer(ren_);
  if (win_) SDL_DestroyWindow(win_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<Image> SdlDevice::create_image(int w, int h, const uint32_t* argb, int pw, int ph) {
  // Checked before anything is allocated: the renderer's own limit when it has one, and
  // never more than any picture of the game needs.
  SDL_RendererInfo ri{};
  SDL_GetRendererInfo(ren_, &ri);
  const int max_w = ri.max_texture_width > 0 ? std::min(ri.max_texture_width, kMaxImageSide) : kMaxImageSide;
  const int max_h = ri.max_texture_height > 0 ? std::min(ri.max_texture_height, kMaxImageSide) : kMaxImageSide;
  if (w <= 0 || h <= 0 || w > max_w || h > max_h) {
    error_ = "texture: no picture of " + std::to_string(w) + " x " + std::to_string(h) + " (at most " +
             std::to_string(max_w) + " x " + std::to_string(max_h) + ")";
    return nullptr;
  }
  auto img = std::make_unique<SdlImage>(*this, w, h, pw, ph);
  if (!img->ok()) {
    error_ = std::string("texture: ") + SDL_GetError();
    return nullptr;
  }
  if (argb) {
    std::copy(argb, argb + static_cast<size_t>(w) * h, img->lock());
    img->unlock();
  }
  return img;
}

void SdlDevice::restore_after_reset() {
  for (SdlImage* img : images_) img->unlock();
}

SDL_BlendMode SdlDevice::blend_for(int effect) const {
  switch (effect) {
    case kEffectOpaque: return SDL_BLENDMODE_NONE;
    case kEffectAdd: return add_one_one_;
    case kEffectAddAlpha:
    case kEffectAddDiffuse: return SDL_BLENDMODE_ADD;
    default: return SDL_BLENDMODE_BLEND;
  }
}

bool SdlDevice::queued(const SDL_Texture* tex) const {
  for (size_t i = 0; i < run_count_; ++i)
    if (runs_[i].tex == tex) return true;
  return false;
}

bool SdlDevice::can_show(float x0, float y0, float x1, float y1) const {
  // What can show: the screen, within the clip rectangle when one is set.
  float vx0 = 0, vy0 = 0, vx1 = static_cast<float>(info_.width), vy1 = static_cast<float>(info_.height);
  if (clip_on_) {
    vx0 = std::max(vx0, static_cast<float>(clip_.x));
    vy0 = std::max(vy0, static_cast<float>(clip_.y));
    vx1 = std::min(vx1, static_cast<float>(clip_.x + clip_.w));
    vy1 = std::min(vy1, static_cast<float>(clip_.y + clip_.h));
  }
  // Written so that a box with a NaN corner does not show either (it draws nothing).
  return x0 < vx1 && x1 > vx0 && y0 < vy1 && y1 > vy0;
}

SdlDevice::Run* SdlDevice::run_for(SDL_Texture* tex, SDL_BlendMode mode, float x0, float y0, float x1, float y1) {
  if (!can_show(x0, y0, x1, y1) || cell_run_.empty()) return nullptr;
  // The cells touched, with a pixel to spare on every side for the rasteriser's rounding.
  const float right = static_cast<float>(info_.width - 1), bottom = static_cast<float>(info_.height - 1);
  const int cx0 = static_cast<int>(std::clamp(x0 - 1, 0.0f, right)) / kCell;
  const int cx1 = static_cast<int>(std::clamp(x1 + 1, 0.0f, right)) / kCell;
  const int cy0 = static_cast<int>(std::clamp(y0 - 1, 0.0f, bottom)) / kCell;
  const int cy1 = static_cast<int>(std::clamp(y1 + 1, 0.0f, bottom)) / kCell;
  size_t latest = 0;  // 1 + the latest run over any of them
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      latest = std::max<size_t>(latest, cell_run_[static_cast<size_t>(cy) * cells_x_ + cx]);
  // The primitive may join a run from the latest one over it on: runs after that one
  // never touch it, so drawing it earlier than them changes no pixel.
  size_t r = run_count_;
  size_t first = std::max(latest > 0 ? latest - 1 : 0, run_count_ > kRunSearch ? run_count_ - kRunSearch : 0);
  if (!merge_apart_ && run_count_ > 0) first = run_count_ - 1;
  for (size_t i = run_count_; i > first;) {
    --i;
    if (runs_[i].tex == tex && runs_[i].mode == mode && runs_[i].verts.size() < kMaxRunVerts) {
      r = i;
      break;
    }
  }
  if (r == run_count_) {
    if (run_count_ == kMaxRuns) {
      flush();
      r = 0;
    }
    if (r == runs_.size()) runs_.emplace_back();
    runs_[r].tex = tex;
    runs_[r].mode = mode;
    run_count_ = r + 1;
  }
  const auto mark = static_cast<uint16_t>(r + 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) cell_run_[static_cast<size_t>(cy) * cells_x_ + cx] = mark;
  return &runs_[r];
}

namespace {

SDL_Vertex lerp_vertex(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  auto mixc = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
  return SDL_Vertex{{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
                    {mixc(a.color.r, b.color.r), mixc(a.color.g, b.color.g), mixc(a.color.b, b.color.b),
                     mixc(a.color.a, b.color.a)},
                    {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Clips triangles to a rectangle (Sutherland-Hodgman, attributes interpolated along the
// edges, so each piece keeps its triangle's colour and texture plane).
void clip_triangles(const std::vector<SDL_Vertex>& vin, const std::vector<int>& iin, const SDL_Rect& r,
                    std::vector<SDL_Vertex>& vout, std::vector<int>& iout) {
  const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
  const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
  std::vector<SDL_Vertex> poly, next;
  for (size_t t = 0; t + 2 < iin.size(); t += 3) {
    poly = {vin[static_cast<size_t>(iin[t])], vin[static_cast<size_t>(iin[t + 1])],
            vin[static_cast<size_t>(iin[t + 2])]};
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
      auto dist = [&](const SDL_Vertex& v) {
        switch (edge) {
          case 0: return v.position.x - x0;
          case 1: return x1 - v.position.x;
          case 2: return v.position.y - y0;
          default: return y1 - v.position.y;
        }
      };
      next.clear();
      for (size_t i = 0; i < poly.size(); ++i) {
        const SDL_Vertex& a = poly[i];
        const SDL_Vertex& b = poly[(i + 1) % poly.size()];
        float da = dist(a), db = dist(b);
        if (da >= 0) next.push_back(a);
        if ((da >= 0) != (db >= 0)) next.push_back(lerp_vertex(a, b, da / (da - db)));
      }
      poly.swap(next);
    }
    if (poly.size() < 3) continue;
    int base = static_cast<int>(vout.size());
    vout.insert(vout.end(), poly.begin(), poly.end());
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
      iout.push_back(base);
      iout.push_back(base + i);
      iout.push_back(base + i + 1);
    }
  }
}

}  // namespace

void SdlDevice::flush() {
  for (size_t i = 0; i < run_count_; ++i) {
    Run& run = runs_[i];
    if (!run.indices.empty() && run.tex) {
      SDL_SetTextureBlendMode(run.tex, run.mode);
      const std::vector<SDL_Vertex>* verts = &run.verts;
      const std::vector<int>* indices = &run.indices;
      if (software_ && clip_on_) {
        // The software renderer loses triangles larger than the clip rectangle: clip here.
        clipped_verts_.clear();
        clipped_indices_.clear();
        clip_triangles(run.verts, run.indices, clip_, clipped_verts_, clipped_indices_);
        verts = &clipped_verts_;
        indices = &clipped_indices_;
      }
      if (!indices->empty()) {
        SDL_RenderGeometry(ren_, run.tex, verts->data(), static_cast<int>(verts->size()), indices->data(),
                           static_cast<int>(indices->size()));
        ++stats_.draw_calls;
        stats_.triangles += static_cast<int>(indices->size() / 3);
      }
    }
    run.verts.clear();
    run.indices.clear();
    run.tex = nullptr;
  }
  run_count_ = 0;
  std::fill(cell_run_.begin(), cell_run_.end(), uint16_t{0});
}

void SdlDevice::push_quad(SDL_Texture* tex, SDL_BlendMode mode, const SDL_Vertex v[4]) {
  const Box b = bounds(v);
  Run* run = run_for(tex, mode, b.x0, b.y0, b.x1, b.y1);
  if (!run) return;
  int base = static_cast<int>(run->verts.size());
  run->verts.insert(run->verts.end(), v, v + 4);
  const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  run->indices.insert(run->indices.end(), idx, idx + 6);
}

void SdlDevice::clear(uint32_t color) {
  flush();
  SDL_Color c = to_sdl(color);
  SDL_SetRenderDrawColor(ren_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(ren_);
}

void SdlDevice::begin_scene() {}

void SdlDevice::end_scene() { flush(); }

SDL_Rect SdlDevice::viewport() const {
  int ow = info_.width, oh = info_.height;
  // The window's size in pixels (the renderer's output size would be the render target's).
  if (win_) SDL_GetWindowSizeInPixels(win_, &ow, &oh);
  double s = std::min(static_cast<double>(ow) / info_.width, static_cast<double>(oh) / info_.height);
  if (s >= 1.0 && s - std::floor(s) < 0.05) s = std::floor(s);  // whole factors stay crisp
  int w = std::max(1, static_cast<int>(info_.width * s));
  int h = std::max(1, static_cast<int>(info_.height * s));
  return SDL_Rect{(ow - w) / 2, (oh - h) / 2, w, h};
}

float SdlDevice::window_to_logical() const {
  if (!win_) return 1.0f;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(win_, &ww, &wh);
  int ow = ww, oh = wh;
  SDL_GetWindowSizeInPixels(win_, &ow, &oh);
  SDL_Rect vp = viewport();
  if (ww <= 0 || vp.w <= 0) return 1.0f;
  // window points -> output pixels -> logical pixels
  return static_cast<float>(ow) / ww * static_cast<float>(info_.width) / vp.w;
}

void SdlDevice::present() {
  flush();
  last_stats_ = stats_;
  stats_ = FrameStats{};
  if (headless_) return;  // the frame stays in the target for read_frame
  SDL_SetRenderTarget(ren_, nullptr);
  SDL_SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
  SDL_RenderClear(ren_);
  SDL_Rect vp = viewport();
  bool whole = vp.w % info_.width == 0 && vp.h % info_.height == 0;
  SDL_SetTextureScaleMode(target_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(ren_, target_, nullptr, &vp);
  SDL_RenderPresent(ren_);
  SDL_SetRenderTarget(ren_, target_);
  if (clip_on_) {
    SDL_RenderSetClipRect(ren_, &clip_);
  } else {
    SDL_RenderSetClipRect(ren_, nullptr);
  }
}

void SdlDevice::set_clip(int x, int y, int w, int h) {
  flush();
  clip_ = SDL_Rect{x, y, std::max(0, w), std::max(0, h)};
  clip_on_ = true;
  SDL_RenderSetClipRect(ren_, &clip_);
}

void SdlDevice::reset_clip() {
  flush();
  clip_on_ = false;
  SDL_RenderSetClipRect(ren_, nullptr);
}

void SdlDevice::pixel(int x, int y, uint32_t color, int effect) {
  float fx = static_cast<float>(x), fy = static_cast<float>(y);
  PointF p[4] = {{fx, fy}, {fx + 1, fy}, {fx + 1, fy + 1}, {fx, fy + 1}};
  uint32_t c[4] = {color, color, color, color};
  quad(p, c, effect);
}

void SdlDevice::quad(const PointF p[4], const uint32_t c[4], int effect) {
  if (software_ && fill_upright(p, c, effect)) return;
  // Texture coordinates spanning the white texel: the software renderer treats geometry
  // whose coordinates all coincide as a plain fill and blends it whatever the mode.
  static constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = SDL_FPoint{p[i].x, p[i].y};
    v[i].color = to_sdl(c[i]);
    if (effect == kEffectAdd && software_) v[i].color.a = 255;  // dst + src on ADD
    v[i].tex_coord = kUv[i];
  }
  push_quad(white_, blend_for(effect), v);
}

// On the software renderer an upright rectangle of one colour on whole pixels (the sky's
// bands, panels, most runs of a line) is a plain fill, many times cheaper there than two
// rasterised triangles, with the same blend factors: none, blend (src a, 1 - src a) and
// add (src a, one).
bool SdlDevice::fill_upright(const PointF p[4], const uint32_t c[4], int effect) {
  const bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
  const bool one_colour = c[0] == c[1] && c[0] == c[2] && c[0] == c[3];
  if (!upright || !one_colour) return false;
  const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
  const float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
  const bool whole = x0 == std::floor(x0) && x1 == std::floor(x1) && y0 == std::floor(y0) && y1 == std::floor(y1);
  if (!whole || std::fabs(x0) > 1e7f || std::fabs(x1) > 1e7f || std::fabs(y0) > 1e7f || std::fabs(y1) > 1e7f)
    return false;
  flush();
  if (x1 <= x0 || y1 <= y0) return true;
  SDL_Color col = to_sdl(c[0]);
  if (effect == kEffectAdd) col.a = 255;  // dst + src on ADD
  SDL_SetRenderDrawBlendMode(ren_, blend_for(effect));
  SDL_SetRenderDrawColor(ren_, col.r, col.g, col.b, col.a);
  const SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  SDL_RenderFillRect(ren_, &r);
  return true;
}

// A line lights one pixel in every column (or row, for steep lines) between its two
// ends, both included, the one nearest the exact line; consecutive pixels in one row
// (column) are drawn as one run, with the colour running from c1 to c2. Whole pixels
// keep the result the same on every renderer.
void SdlDevice::line(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, int effect) {
  // Every pixel of a line lies within a pixel of the box of its ends: a line wholly off
  // what can show draws nothing (and an end without a position draws no line).
  if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) return;
  if (!can_show(std::min(x1, x2) - 1, std::min(y1, y2) - 1, std::max(x1, x2) + 1, std::max(y1, y2) + 1)) return;
  // Ends far beyond any screen are first brought along the line into a box of +-2^20
  // pixels (with the colour the line has there), so that they fit in integers.
  constexpr float kFar = 1 << 20;
  if (std::fabs(x1) > kFar || std::fabs(y1) > kFar || std::fabs(x2) > kFar || std::fabs(y2) > kFar) {
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {  // keeps the part where p * t <= q
      if (p == 0) return q >= 0;
      const double r = q / p;
      if (p < 0) t0 = std::max(t0, r);
      else t1 = std::min(t1, r);
      return t0 <= t1;
    };
    if (!(edge(-dx, x1 + kFar) && edge(dx, kFar - x1) && edge(-dy, y1 + kFar) && edge(dy, kFar - y1))) return;
    const uint32_t n1 = colour_between(c1, c2, t0), n2 = colour_between(c1, c2, t1);
    const float nx1 = static_cast<float>(x1 + dx * t0), ny1 = static_cast<float>(y1 + dy * t0);
    const float nx2 = static_cast<float>(x1 + dx * t1), ny2 = static_cast<float>(y1 + dy * t1);
    line(std::clamp(nx1, -kFar, kFar), std::clamp(ny1, -kFar, kFar), std::clamp(nx2, -kFar, kFar),
         std::clamp(ny2, -kFar, kFar), n1, n2, effect);
    return;
  }
  int ax = static_cast<int>(std::floor(x1 + 0.5f)), ay = static_cast<int>(std::floor(y1 + 0.5f));
  int bx = static_cast<int>(std::floor(x2 + 0.5f)), by = static_cast<int>(std::floor(y2 + 0.5f));
  bool steep = std::abs(by - ay) > std::abs(bx - ax);
  if (steep) {
    std::swap(ax, ay);
    std::swap(bx, by);
  }
  if (bx < ax) {
    std::swap(ax, bx);
    std::swap(ay, by);
    std::swap(c1, c2);
  }
  int n = bx - ax;  // the line covers n + 1 pixels along its major axis
  auto minor_at = [&](int i) {
    return n == 0 ? ay : ay + static_cast<int>(std::floor((by - ay) * static_cast<double>(i) / n + 0.5));
  };
  auto colour_at = [&](double t) { return colour_between(c1, c2, t); };
  // Each pixel's row (column) and each run's end colour are worked out once: a run starts
  // where the one before it ended.
  int start = 0;
  int minor = minor_at(0);
  uint32_t ca = colour_at(0.0);
  for (int i = 0; i <= n; ++i) {
    const int next = i < n ? minor_at(i + 1) : minor;
    if (i < n && next == minor) continue;
    // Pixels start..i share one row (column): one run from the start of pixel `start`
    // to the end of pixel i; the colour is that of the line at those edges.
    const uint32_t cb = colour_at((i + 1) / static_cast<double>(n + 1));
    float major0 = static_cast<float>(ax + start), major1 = static_cast<float>(ax + i + 1);
    float minor0 = static_cast<float>(minor), minor1 = minor0 + 1;
    PointF p[4];
    uint32_t c[4];
    if (!steep) {
      p[0] = {major0, minor0}, p[1] = {major1, minor0}, p[2] = {major1, minor1}, p[3] = {major0, minor1};
      c[0] = ca, c[1] = cb, c[2] = cb, c[3] = ca;
    } else {
      p[0] = {minor0, major0}, p[1] = {minor1, major0}, p[2] = {minor1, major1}, p[3] = {minor0, major1};
      c[0] = ca, c[1] = ca, c[2] = cb, c[3] = cb;
    }
    quad(p, c, effect);
    start = i + 1;
    ca = cb;
    minor = next;
  }
}

void SdlDevice::disc(float x, float y, float radius, uint32_t color, int effect) {
  if (radius <= 0) return;
  int seg = std::clamp(static_cast<int>(radius * 2.0f), 8, 96);
  SDL_Color col = to_sdl(color);
  if (effect == kEffectAdd && software_) col.a = 255;
  Run* run = run_for(white_, blend_for(effect), x - radius, y - radius, x + radius, y + radius);
  if (!run) return;
  std::vector<SDL_Vertex>& verts = run->verts;
  std::vector<int>& indices = run->indices;
  int centre = static_cast<int>(verts.size());
  verts.push_back(SDL_Vertex{SDL_FPoint{x, y}, col, SDL_FPoint{0.5f, 0.5f}});
  for (int i = 0; i < seg; ++i) {
    double a = i * (2.0 * M_PI / seg);
    float ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
    verts.push_back(SDL_Vertex{SDL_FPoint{x + radius * ca, y + radius * sa}, col,
                                SDL_FPoint{0.5f + 0.5f * ca, 0.5f + 0.5f * sa}});
  }
  for (int i = 0; i < seg; ++i) {
    indices.push_back(centre);
    indices.push_back(centre + 1 + i);
    indices.push_back(centre + 1 + (i + 1) % seg);
  }
}

void SdlDevice::textured(SdlImage& img, const PointF p[4], const uint32_t c[4], int sx, int sy, int sw,
                         int sh, int effect) {
  SDL_Texture* tex = img.texture();
  if (!tex) return;
  if (effect == kEffectAdd && software_) tex = img.opaque_texture();
  SDL_BlendMode mode = blend_for(effect);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = SDL_FPoint{p[i].x, p[i].y};
    v[i].color = to_sdl(c[i]);
    if (!corner_alpha_used(effect)) v[i].color.a = 255;  // only 5 and 7 use the corners' alpha
  }
  bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x;
  bool one_colour = c[0] == c[1] && c[0] == c[2] && c[0] == c[3];
  if (software_ && upright && one_colour) {
    // The software renderer maps upright boxes through its scaled blit, which ignores
    // mirrored texture coordinates; a copy with flip flags draws them right.
    flush();
    SDL_Rect src{sx, sy, sw, sh};
    SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::fabs(p[1].x - p[0].x),
                  std::fabs(p[3].y - p[0].y)};
    int flip = (p[1].x < p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (p[3].y < p[0].y ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(tex, v[0].color.a);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_RenderCopyExF(ren_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return;
  }
  float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  float u0 = sx / w, v0 = sy / h, u1 = (sx + sw) / w, v1 = (sy + sh) / h;
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) v[i].tex_coord = uv[i];
  if (software_) {
    // Four triangles around an inner point: the software renderer takes two triangles
    // that look like halves of a screen-aligned box (after a quarter or an eighth of a
    // turn) for a plain scaled copy and loses their orientation. The point sits just off
    // the centre so that no two triangles ever look like that.
    const Box b = bounds(v);
    Run* run = run_for(tex, mode, b.x0, b.y0, b.x1, b.y1);
    if (!run) return;
    int base = static_cast<int>(run->verts.size());
    run->verts.insert(run->verts.end(), v, v + 4);
    SDL_Vertex mid = lerp_vertex(lerp_vertex(v[0], v[1], 0.5037f), lerp_vertex(v[3], v[2], 0.5037f), 0.4969f);
    run->verts.push_back(mid);
    for (int i = 0; i < 4; ++i) {
      run->indices.push_back(base + 4);
      run->indices.push_back(base + i);
      run->indices.push_back(base + (i + 1) % 4);
    }
    return;
  }
  push_quad(tex, mode, v);
}

void SdlDevice::texture_map(Image& img, const PointF p[4], const uint32_t c[4], int pattern, int effect) {
  int sx = 0, sy = 0;
  img.pattern_origin(pattern, &sx, &sy);
  texture_map_src(img, p, c, sx, sy, img.pattern_width(), img.pattern_height(), effect);
}

void SdlDevice::texture_map_src(Image& img, const PointF p[4], const uint32_t c[4], int sx, int sy,
                                int sw, int sh, int effect) {
  if (img.width() <= 0 || img.height() <= 0) return;
  textured(static_cast<SdlImage&>(img), p, c, sx, sy, sw, sh, effect);
}

bool SdlDevice::read_frame(std::vector<uint32_t>& out) {
  flush();
  out.assign(static_cast<size_t>(info_.width) * info_.height, 0);
  SDL_Rect all{0, 0, info_.width, info_.height};
  if (SDL_RenderReadPixels(ren_, &all, SDL_PIXELFORMAT_ARGB8888, out.data(), info_.width * 4) != 0) {
    error_ = std::string("read frame: ") + SDL_GetError();
    return false;
  }
  for (uint32_t& px : out) px |= 0xFF000000u;  // what the screen shows is opaque
  return true;
}
