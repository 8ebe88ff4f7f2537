/*
 * Applies every edit to one animation and keeps the indices that point into it valid. An edit
 * first calls checkpoint(), which stores the old animation, then changes the data, then re-poses
 * or refreshes the hover and selection as needed. A drag runs from left_down() through
 * mouse_move() to left_up() under a single checkpoint. Hover is derived from the stored mouse
 * position, so it is recomputed when points move under a still mouse.
 */
#include "anim_model.h"

#include <algorithm>
#include <cmath>

#include "common/delphi.h"

AnimModel::AnimModel() : anim_(default_skeleton()) { repose(); }

void AnimModel::set_animation(Animation a) {
  anim_ = std::move(a);
  anim_.frame_count = static_cast<int32_t>(anim_.poses.size());
  // Gives every frame one pose per vector, so that lookups by frame and vector stay in range.
  for (auto& f : anim_.poses) f.resize(anim_.vectors.size());
  frame_ = std::clamp(frame_, 0, std::max(0, frame_count() - 1));
  hover_vector_ = sel_vector_ = -1;
  hover_point_ = sel_point_ = 0;
  drag_ = kNoDrag;
  undo_.clear();
  redo_.clear();
  // A fresh number marked as saved makes the opened animation clean; the old undo steps belonged
  // to another one and are gone.
  state_ = next_state_++;
  saved_state_ = state_;
  set_picture_number(picture_number_);
  repose();
}

void AnimModel::set_mode(Mode m) {
  mode_ = m;
  drag_ = kNoDrag;
  add_vector_armed = false;
  assign_picture_armed = false;
}

void AnimModel::set_picture_number(int n) {
  // The inner max keeps the range valid for an empty list, where the number stays 1.
  picture_number_ = std::clamp(n, 1, std::max(1, static_cast<int>(anim_.pictures.size())));
}

// Must run before the change, as it copies the animation as it is now. State numbers are not
// reused: saved at 1, an edit gives 2, undo returns to 1 and is clean, and a different edit gives
// 3. The redo steps no longer follow from the new state, so they go.
void AnimModel::checkpoint() {
  undo_.push_back({anim_, state_});
  if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
  redo_.clear();
  state_ = next_state_++;
}

bool AnimModel::undo() {
  if (undo_.empty()) return false;
  redo_.push_back({std::move(anim_), state_});
  anim_ = std::move(undo_.back().anim);
  state_ = undo_.back().state;
  undo_.pop_back();
  clamp_indices();
  return true;
}

bool AnimModel::redo() {
  if (redo_.empty()) return false;
  // Needs no depth check: redo steps came off the undo stack, so the two together never exceed
  // kUndoDepth.
  undo_.push_back({std::move(anim_), state_});
  anim_ = std::move(redo_.back().anim);
  state_ = redo_.back().state;
  redo_.pop_back();
  clamp_indices();
  return true;
}

// Run after the vectors or frames may have been renumbered or removed. The drag ends because its
// vector may now be another one; a selection past the end is dropped.
void AnimModel::clamp_indices() {
  drag_ = kNoDrag;
  frame_ = std::clamp(frame_, 0, std::max(0, frame_count() - 1));
  if (sel_vector_ >= vector_count()) {
    sel_vector_ = -1;
    sel_point_ = 0;
  }
  set_picture_number(picture_number_);
  update_hover();
}

void AnimModel::update_hover() {
  hover_vector_ = -1;
  hover_point_ = 0;
  if (frame_count() == 0) return;
  // A point is hit when it rounds to the same pixel as the mouse: 12.4 and 11.6 both give 12. The
  // search runs from the last vector down, so where points coincide the highest index wins, and a
  // vector's start wins over its own end.
  const int64_t mx = delphi::round(mouse_x_), my = delphi::round(mouse_y_);
  for (int v = vector_count() - 1; v >= 0; --v) {
    const TPose& p = anim_.pose(frame_, v);
    if (delphi::round(p.x1) == mx && delphi::round(p.y1) == my) {
      hover_vector_ = v;
      hover_point_ = 1;
      return;
    }
    if (delphi::round(p.x2) == mx && delphi::round(p.y2) == my) {
      hover_vector_ = v;
      hover_point_ = 2;
      return;
    }
  }
}

void AnimModel::repose() {
  if (frame_count() == 0) return;
  pose_frame(anim_, frame_);
}

bool AnimModel::mouse_move(double fx, double fy) {
  // A NaN or infinity would be written into the pose by a drag.
  if (!std::isfinite(fx) || !std::isfinite(fy)) return false;
  const double ox = mouse_x_, oy = mouse_y_;
  mouse_x_ = fx;
  mouse_y_ = fy;
  bool changed = ox != fx || oy != fy;
  if (drag_ != kNoDrag && sel_vector_ >= 0 && sel_vector_ < vector_count()) {
    TPose& p = pose(sel_vector_);
    double& px = sel_point_ == 1 ? p.x1 : p.x2;
    double& py = sel_point_ == 1 ? p.y1 : p.y2;
    PoseEdit e;
    e.mode = drag_ == kDragPoints ? PoseEdit::kMovePoints : PoseEdit::kSkeleton;
    e.vector = sel_vector_;
    e.point = sel_point_;
    // px and py refer into the pose itself, so the offset has to be taken before they are
    // overwritten: from 10 to 12.5 gives dx = 2.5. pose_frame() then receives the moved point
    // together with that offset.
    e.dx = fx - px;
    e.dy = fy - py;
    px = fx;
    py = fy;
    pose_frame(anim_, frame_, e);
    changed = true;
  } else {
    pose_frame(anim_, frame_);
  }
  update_hover();
  return changed;
}

bool AnimModel::left_down() {
  switch (mode_) {
    case kMovePoints:
      if (!hover_valid()) return false;
      // The only checkpoint of the drag; mouse_move() takes none, which makes the whole drag one
      // undo step.
      checkpoint();
      sel_vector_ = hover_vector_;
      sel_point_ = hover_point_;
      drag_ = kDragPoints;
      return true;
    case kSkeleton: {
      if (add_vector_armed) {
        if (!can_add_vector()) return false;
        checkpoint();
        const double x = static_cast<double>(delphi::round(mouse_x_));
        const double y = static_cast<double>(delphi::round(mouse_y_));
        TVector v;
        v.image = 0;
        // Over a point, the new bone hangs from that vector's start or end; over empty space it
        // becomes a root. It begins with zero length, and selecting point 2 lets the same press
        // pull its end out.
        v.parent = hover_valid() ? hover_vector_ : -1;
        v.attach = hover_valid() ? hover_point_ : 2;
        sel_vector_ = anim_.add_vector(v, x, y, x, y);
        sel_point_ = 2;
        add_vector_armed = false;
        drag_ = kDragSkeleton;
        update_hover();
        return true;
      }
      if (!hover_valid()) return false;
      checkpoint();
      sel_vector_ = hover_vector_;
      sel_point_ = hover_point_;
      drag_ = kDragSkeleton;
      return true;
    }
    case kPictures:
      // A press that misses leaves the button armed for another try.
      if (!assign_picture_armed || !hover_valid()) return false;
      checkpoint();
      anim_.vectors[static_cast<size_t>(hover_vector_)].image = picture_number_ - 1;
      assign_picture_armed = false;
      return true;
  }
  return false;
}

void AnimModel::left_up() {
  if (drag_ == kNoDrag) return;
  drag_ = kNoDrag;
  // A press with no movement changed nothing: drop its undo step.
  if (!undo_.empty()) {
    const Animation& before = undo_.back().anim;
    // Sizes are compared first because the loops below index both animations alike. An added bone
    // differs here, so its step is kept even without movement.
    bool same = before.vectors.size() == anim_.vectors.size() && before.poses.size() == anim_.poses.size();
    for (size_t f = 0; same && f < before.poses.size(); ++f)
      for (size_t v = 0; same && v < before.poses[f].size(); ++v) {
        const TPose &a = before.poses[f][v], &b = anim_.poses[f][v];
        same = a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.length == b.length;
      }
    for (size_t v = 0; same && v < before.vectors.size(); ++v)
      same = before.vectors[v].parent == anim_.vectors[v].parent && before.vectors[v].attach == anim_.vectors[v].attach &&
             before.vectors[v].image == anim_.vectors[v].image;
    if (same) {
      // Taking back the old number keeps a mere click from making the animation dirty.
      state_ = undo_.back().state;
      undo_.pop_back();
    }
  }
}

void AnimModel::set_frame(int f) {
  if (frame_count() == 0) return;
  frame_ = std::clamp(f, 0, frame_count() - 1);
  // The drag was moving a point of the frame being left.
  drag_ = kNoDrag;
  repose();
  update_hover();
}

void AnimModel::step_frame(int delta) {
  const int n = frame_count();
  if (n == 0) return;
  // In C++ the remainder keeps the sign, hence the added n: from frame 0 of 8, a step of -1 gives
  // (-1 + 8) % 8 = 7.
  set_frame(((frame_ + delta) % n + n) % n);
}

void AnimModel::set_frame_count(int n) {
  n = std::clamp(n, 1, kMaxAnimFrames);
  // Compared after clamping, so a request that changes nothing leaves no undo step.
  if (n == frame_count()) return;
  checkpoint();
  anim_.set_frame_count(n);
  frame_ = std::min(frame_, n - 1);
  repose();
  update_hover();
}

// Only the frame's bounds change; the poses keep their coordinates.
bool AnimModel::set_frame_size(int w, int h) {
  if (w < kMinAnimSide || h < kMinAnimSide || w > kMaxAnimSide || h > kMaxAnimSide) return false;
  if (w == anim_.width && h == anim_.height) return true;
  checkpoint();
  anim_.width = w;
  anim_.height = h;
  return true;
}

void AnimModel::mirror() {
  checkpoint();
  mirror_horizontal(anim_);
  update_hover();
}

void AnimModel::reverse() {
  checkpoint();
  reverse_frames(anim_);
  repose();
  update_hover();
}

// Vector order is the stacking order: index 0 is at the bottom, the last on top.
bool AnimModel::can_to_top() const { return hover_valid() && hover_vector_ != vector_count() - 1; }
bool AnimModel::can_to_bottom() const { return hover_valid() && hover_vector_ != 0; }
bool AnimModel::can_down_one() const { return hover_valid() && hover_vector_ > 0; }
bool AnimModel::can_up_one() const { return hover_valid() && hover_vector_ < vector_count() - 1; }

void AnimModel::to_top() {
  if (!can_to_top()) return;
  checkpoint();
  // Trades places with the top vector instead of shifting those between: of six vectors, hovering
  // 2 swaps 2 and 5. The hover is then found anew under the mouse.
  swap_vectors(anim_, hover_vector_, vector_count() - 1);
  clamp_indices();
}

void AnimModel::to_bottom() {
  if (!can_to_bottom()) return;
  checkpoint();
  swap_vectors(anim_, hover_vector_, 0);
  clamp_indices();
}

void AnimModel::down_one() {
  if (!can_down_one()) return;
  checkpoint();
  swap_vectors(anim_, hover_vector_, hover_vector_ - 1);
  clamp_indices();
}

void AnimModel::up_one() {
  if (!can_up_one()) return;
  checkpoint();
  swap_vectors(anim_, hover_vector_, hover_vector_ + 1);
  clamp_indices();
}

void AnimModel::delete_hovered() {
  if (!can_delete()) return;
  checkpoint();
  delete_vector(anim_, hover_vector_);
  // The selection may have named the deleted vector or the last one, now moved.
  sel_vector_ = -1;
  sel_point_ = 0;
  clamp_indices();
}

void AnimModel::add_picture(Tobr p) {
  checkpoint();
  anim_.pictures.push_back(std::move(p));
  set_picture_number(picture_number_);
}

bool AnimModel::replace_picture(int index, Tobr p) {
  // Checked before the checkpoint, so a refused index leaves undo and redo untouched.
  if (index < 0 || index >= static_cast<int>(anim_.pictures.size())) return false;
  checkpoint();
  anim_.pictures[static_cast<size_t>(index)] = std::move(p);
  return true;
}

void AnimModel::set_pictures(std::vector<Tobr> pics, bool edit) {
  // Without edit the state number stays too, so the new list does not make the animation dirty.
  if (edit) checkpoint();
  anim_.pictures = std::move(pics);
  set_picture_number(picture_number_);
}
