// The animator's editing state: the animation being posed, the current frame, the zoom, the
// mouse, the hovered and selected point, the drag, the mode, and undo and redo. No widgets:
// the window and the drawing area turn mouse and key events into these calls, so every rule
// can be driven from a test.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/skeleton.h"

class AnimModel {
 public:
  enum Mode { kMovePoints = 0, kSkeleton = 1, kPictures = 2 };
  enum Drag { kNoDrag = 0, kDragPoints = 1, kDragSkeleton = 2 };
  static constexpr int kMinZoom = 1, kMaxZoom = 20;
  static constexpr size_t kUndoDepth = 100;

  AnimModel();

  const Animation& anim() const { return anim_; }
  // Replaces the whole animation (a file was opened); clears the hover and the selection.
  void set_animation(Animation a);
  int frame() const { return frame_; }
  int frame_count() const { return static_cast<int>(anim_.poses.size()); }
  int vector_count() const { return static_cast<int>(anim_.vectors.size()); }

  // Mouse, in frame pixels (screen position / zoom, real numbers).
  double mouse_x() const { return mouse_x_; }
  double mouse_y() const { return mouse_y_; }
  int hover_vector() const { return hover_vector_; }
  int hover_point() const { return hover_point_; }  // 1 start, 2 end, 0 none
  int selected_vector() const { return sel_vector_; }
  int selected_point() const { return sel_point_; }
  int drag() const { return drag_; }

  Mode mode() const { return mode_; }
  void set_mode(Mode m);
  // "Dodaj wektor" and "Wybranemu nadaj obrazek": buttons that stay down until used.
  bool add_vector_armed = false;
  bool assign_picture_armed = false;
  // The picture-number box of the picture mode (1-based, 1..picture count).
  int picture_number() const { return picture_number_; }
  void set_picture_number(int n);

  // Moves the mouse: updates the hover, and when dragging moves the dragged point and
  // re-poses the frame. Returns true when anything changed.
  bool mouse_move(double fx, double fy);
  // Left button down at the current mouse position, by mode. Returns true when the
  // animation changed or a drag began.
  bool left_down();
  void left_up();

  // Frames. set_frame clamps; step wraps around. Both re-pose the frame and refresh the hover.
  void set_frame(int f);
  void step_frame(int delta);
  // 1..500; new frames copy the last one; the current frame is kept inside.
  void set_frame_count(int n);
  // Both sides kMinAnimSide..kMaxAnimSide. Returns false (nothing changed) outside that.
  bool set_frame_size(int w, int h);
  void mirror();
  void reverse();

  // The pop-up menu on the hovered vector. Each can_* tells whether the action has a target.
  bool can_to_top() const;
  bool can_to_bottom() const;
  bool can_down_one() const;
  bool can_up_one() const;
  bool can_delete() const { return hover_valid(); }
  void to_top();
  void to_bottom();
  void down_one();
  void up_one();
  void delete_hovered();

  // Pictures: appended, or loaded into slot index (0-based).
  void add_picture(Tobr p);
  bool replace_picture(int index, Tobr p);
  // The whole list (opening only the pictures of a file); undoable when `edit`.
  void set_pictures(std::vector<Tobr> pics, bool edit = true);

  // Undo and redo of every change to the animation (a drag counts once).
  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  bool undo();
  bool redo();

  // Differs from the animation of the last mark_saved (or the last open): undoing back to
  // the saved animation makes it clean again.
  bool dirty() const { return state_ != saved_state_; }
  void mark_saved() { saved_state_ = state_; }
  // Another bone can be added (there are fewer than kMaxAnimVectors).
  bool can_add_vector() const { return vector_count() < kMaxAnimVectors; }

  // Re-poses the current frame with no edit (after loading).
  void repose();

 private:
  bool hover_valid() const { return hover_vector_ >= 0 && hover_vector_ < vector_count(); }
  void checkpoint();
  void update_hover();
  void clamp_indices();
  TPose& pose(int v) { return anim_.pose(frame_, v); }

  Animation anim_;
  int frame_ = 0;
  double mouse_x_ = 0, mouse_y_ = 0;
  int hover_vector_ = -1, hover_point_ = 0;
  int sel_vector_ = -1, sel_point_ = 0;
  int drag_ = kNoDrag;
  Mode mode_ = kMovePoints;
  int picture_number_ = 1;
  // Every state of the animation has a number; the saved one is remembered.
  struct Step {
    Animation anim;
    uint64_t state;
  };
  uint64_t state_ = 0, saved_state_ = 0, next_state_ = 1;
  std::vector<Step> undo_, redo_;
};
