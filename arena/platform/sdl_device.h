// The drawing device on SDL2. Everything is drawn into a logical render target
// (the game's screen size, 640 x 480 by default); presenting scales that target into
// the window with letterboxing. Headless devices use SDL's software renderer on a
// memory surface and run the same drawing code without a window.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"

struct DeviceOptions {
  int width = 640, height = 480;  // logical screen size
  bool headless = false;          // no window: software renderer on a memory surface
  bool software = false;          // force the software renderer in a window
  bool windowed = true;
  bool vsync = true;
  bool antialias = true;          // linear texture filtering
  bool dithering = true;          // kept for the device description
  int back_buffers = 2;
  std::string title = "Arena";
  // Draws that touch no pixel of the draws queued after an earlier one of their texture and
  // blend mode join that one's call; false keeps only consecutive draws together (the
  // reference the tests compare with).
  bool merge_apart = true;
};

class SdlDevice;

// Largest side of an image the device makes (the terrain's texture is at most 2048).
constexpr int kMaxImageSide = 8192;

// An image on the device. The device keeps a list of its images and detaches those still
// alive when it goes: their textures are freed with it and the images stay harmless
// (drawing them does nothing), so no order of frees is needed at shutdown.
class SdlImage : public Image {
 public:
  SdlImage(SdlDevice& dev, int w, int h, int pw, int ph);
  ~SdlImage() override;
  SDL_Texture* texture() const { return tex_; }
  // The texture with every alpha forced to 255 (software renderer, plain additive).
  SDL_Texture* opaque_texture();
  bool ok() const { return tex_ != nullptr; }
  bool attached() const { return dev_ != nullptr; }

 protected:
  void upload(int x, int y, int w, int h) override;

 private:
  friend class SdlDevice;
  void detach();  // the device is going: its textures go with it
  SdlDevice* dev_;
  SDL_Texture* tex_ = nullptr;
  SDL_Texture* opaque_ = nullptr;
  bool opaque_dirty_ = true;
};

class SdlDevice : public Device {
 public:
  ~SdlDevice() override;
  // Creates the window (unless headless), the renderer and the logical target. On
  // failure returns null and puts SDL's reason into *error.
  static std::unique_ptr<SdlDevice> create(const DeviceOptions& opt, std::string* error);

  // Null (with error() saying why) when the texture cannot be made.
  std::unique_ptr<Image> create_image(int w, int h, const uint32_t* argb, int pw, int ph) override;
  void clear(uint32_t color) override;
  void begin_scene() override;
  void end_scene() override;
  void present() override;
  void set_clip(int x, int y, int w, int h) override;
  void reset_clip() override;
  void pixel(int x, int y, uint32_t color, int effect) override;
  void line(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, int effect) override;
  void quad(const PointF p[4], const uint32_t c[4], int effect) override;
  void disc(float x, float y, float radius, uint32_t color, int effect) override;
  void texture_map(Image& img, const PointF p[4], const uint32_t c[4], int pattern, int effect) override;
  void texture_map_src(Image& img, const PointF p[4], const uint32_t c[4], int sx, int sy, int sw,
                       int sh, int effect) override;
  bool read_frame(std::vector<uint32_t>& out) override;

  SDL_Renderer* renderer() const { return ren_; }
  SDL_Window* window() const { return win_; }
  bool software() const { return software_; }
  bool headless() const { return headless_; }
  // Where the logical screen lands in the window (letterbox), in window pixels.
  SDL_Rect viewport() const;
  // Logical pixels per window pixel (for scaling relative mouse motion).
  float window_to_logical() const;
  // After SDL reports lost render targets or a reset device: re-uploads every image.
  void restore_after_reset();

  // What the last presented frame sent to the renderer: geometry calls, triangles, and
  // texture uploads with their pixels.
  struct FrameStats {
    int draw_calls = 0;
    int triangles = 0;
    int uploads = 0;
    int64_t upload_pixels = 0;
  };
  const FrameStats& last_frame_stats() const { return last_stats_; }

 private:
  friend class SdlImage;
  SdlDevice() = default;
  bool init(const DeviceOptions& opt, std::string* error);
  // Geometry waiting to be drawn, in runs of one texture and blend mode, drawn in order.
  struct Run {
    SDL_Texture* tex = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
  };
  SDL_BlendMode blend_for(int effect) const;
  // Whether anything inside the box x0..x1 x y0..y1 can show (screen and clip rectangle).
  bool can_show(float x0, float y0, float x1, float y1) const;
  // The run a primitive covering the box x0..x1 x y0..y1 goes into, or null when none of
  // it can show (outside the screen or the clip rectangle).
  Run* run_for(SDL_Texture* tex, SDL_BlendMode mode, float x0, float y0, float x1, float y1);
  void push_quad(SDL_Texture* tex, SDL_BlendMode mode, const SDL_Vertex v[4]);
  bool queued(const SDL_Texture* tex) const;
  void flush();
  bool fill_upright(const PointF p[4], const uint32_t c[4], int effect);
  void textured(SdlImage& img, const PointF p[4], const uint32_t c[4], int sx, int sy, int sw, int sh,
                int effect);

  SDL_Window* win_ = nullptr;
  SDL_Renderer* ren_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless frame buffer
  SDL_Texture* target_ = nullptr;   // the logical screen
  SDL_Texture* white_ = nullptr;    // 1 x 1 white: untextured primitives
  bool software_ = false;
  bool headless_ = false;
  bool custom_blend_ = false;       // the renderer accepts composed blend modes
  bool merge_apart_ = true;
  SDL_ScaleMode image_scale_ = SDL_ScaleModeLinear;
  SDL_BlendMode add_one_one_ = SDL_BLENDMODE_ADD;
  SDL_Rect clip_{};
  bool clip_on_ = false;

  // The runs queued since the last flush (runs_ keeps its storage from frame to frame).
  // A primitive joins the latest run of its texture and mode when no later run has drawn
  // over any screen cell it touches, so draws merge without changing what lies over what.
  std::vector<Run> runs_;
  size_t run_count_ = 0;
  std::vector<uint16_t> cell_run_;  // per cell of the screen: 1 + the latest run over it, 0 none
  int cells_x_ = 0, cells_y_ = 0;
  FrameStats stats_, last_stats_;
  std::vector<SDL_Vertex> clipped_verts_;  // software renderer with a clip rectangle
  std::vector<int> clipped_indices_;
  std::vector<SdlImage*> images_;
};
