// Field lists of the state records, for the state hash and the JSON dump. Each
// `fields(v, record)` names every field of its record once, in declaration order; when
// a record gains a field, add it here and both the hash and the dump follow.
// The visitor is called as v("name", value) with arithmetic values, std::string, or
// std::array / std::vector of those.
#pragma once
#include "app/game.h"

template <class V> void fields(V& v, const TWorld& r) {
  v("aggression", r.aggression);
  v("fight_own_team", r.fight_own_team);
  v("fight_without_reason", r.fight_without_reason);
  v("liquid_kind", r.liquid_kind);
  v("liquid_level", r.liquid_level);
  v("liquid_rest_y", r.liquid_rest_y);
  v("liquid_y", r.liquid_y);
  v("wind", r.wind);
  v("animals_appear", r.animals_appear);
  v("rain", r.rain);
  v("snow", r.snow);
  v("storm", r.storm);
  v("clouds", r.clouds);
  v("storm_interval", r.storm_interval);
  v("cloud_amount", r.cloud_amount);
  v("cloud_type", r.cloud_type);
  v("package_rate", r.package_rate);
  v("gravity", r.gravity);
  v("packages_anywhere", r.packages_anywhere);
  v("teams_fight_cursor", r.teams_fight_cursor);
  v("time_of_day", r.time_of_day);
  v("paused", r.paused);
}

template <class V> void fields(V& v, const Statistics& r) {
  v("points", r.points);
  v("corpses", r.corpses);
  v("packages", r.packages);
  v("prev_points", r.prev_points);
  v("prev_corpses", r.prev_corpses);
  v("prev_packages", r.prev_packages);
  v("combo_count", r.combo_count);
  v("combo_timer", r.combo_timer);
  v("combo_x", r.combo_x);
  v("combo_y", r.combo_y);
  v("play_seconds", r.play_seconds);
  v("total_points", lifetime_points(r));
  v("total_corpses", lifetime_corpses(r));
  v("total_packages", lifetime_packages(r));
  v("start_points", r.start_points);
  v("start_corpses", r.start_corpses);
  v("start_packages", r.start_packages);
  v("games_started", r.games_started);
  v("player_name", r.player_name);
}

// The records of subsystems still to come: only their place and alive flag so far.
#define ARENA_POSITION_RECORD(T)            \
  template <class V> void fields(V& v, const T& r) { \
    v("alive", r.alive);                    \
    v("x", r.x);                            \
    v("y", r.y);                            \
  }
ARENA_POSITION_RECORD(TProjectile)
ARENA_POSITION_RECORD(TMine)
ARENA_POSITION_RECORD(TParticle)
ARENA_POSITION_RECORD(THeavyObject)
ARENA_POSITION_RECORD(TExplosion)
ARENA_POSITION_RECORD(TBubble)
ARENA_POSITION_RECORD(TItem)
ARENA_POSITION_RECORD(TAnimal)
ARENA_POSITION_RECORD(TFlungBody)
#undef ARENA_POSITION_RECORD

template <class V> void fields(V& v, const TCharacter& r) {
  v("alive", r.alive);
  v("team", r.team);
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("item_target", r.item_target);
  v("item_tries", r.item_tries);
  v("target", r.target);
  v("state", r.state);
  v("saved_state", r.saved_state);
  v("jump_request", r.jump_request);
  v("climb_timer", r.climb_timer);
  v("direction", r.direction);
  v("strength", r.strength);
  v("held_object", r.held_object);
  v("held_kind", r.held_kind);
  v("held_count", r.held_count);
  v("oxygen", r.oxygen);
  v("invisible_timer", r.invisible_timer);
  v("victim_kind", r.victim_kind);
  v("victim", r.victim);
  v("aim_x", r.aim_x);
  v("aim_y", r.aim_y);
  v("aim_angle", r.aim_angle);
  v("burning", r.burning);
  v("no_gore", r.no_gore);
  v("char_level", r.char_level);
  v("tint", r.tint);
  v("pickup_target", r.pickup_target);
  v("animation", r.animation);
  v("frame", r.frame);
  v("frame_delay", r.frame_delay);
  v("frame_countdown", r.frame_countdown);
  v("idle_index", r.idle_index);
  v("bubble_timer", r.bubble_timer);
  v("bubble_slot", r.bubble_slot);
  v("bubble_text", r.bubble_text);
  v("grabbed", r.grabbed);
}

template <class V> void fields(V& v, const TGoreChunk& r) {
  v("alive", r.alive);
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("kind", r.kind);
  v("team", r.team);
  v("frame", r.frame);
  v("holder", r.holder);
  v("parent", r.parent);
}

template <class V> void fields(V& v, const TDrop& r) {
  v("alive", r.alive);
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("frame", r.frame);
  v("snow", r.snow);
  v("alpha", r.alpha);
  v("scale", r.scale);
  v("angle", r.angle);
}

template <class V> void fields(V& v, const TStar& r) {
  v("alive", r.alive);
  v("angle", r.angle);
  v("radius", r.radius);
  v("x", r.x);
  v("y", r.y);
  v("brightness", r.brightness);
  v("size", r.size);
}

template <class V> void fields(V& v, const TCloud& r) {
  v("alive", r.alive);
  v("x", r.x);
  v("y", r.y);
  v("speed", r.speed);
  v("pattern", r.pattern);
  v("width", r.width);
  v("height", r.height);
  v("colour", r.colour);
  v("darkness", r.darkness);
  v("behind", r.behind);
  v("mirrored", r.mirrored);
}

template <class V> void fields(V& v, const TLight& r) {
  v("x", r.x);
  v("y", r.y);
  v("kind", r.kind);
  v("size", r.size);
  v("angle", r.angle);
  v("colour", r.colour);
  v("destroyable", r.destroyable);
  v("effect", r.effect);
  v("back", r.back);
}

template <class V> void fields(V& v, const TDynamicLight& r) {
  v("alive", r.alive);
  v("x", r.x);
  v("y", r.y);
  v("colour", r.colour);
  v("radius", r.radius);
}

template <class V> void fields(V& v, const Tdruzyna& r) {
  v("name", r.name);
  v("blood_colour", r.blood_colour);
  v("alive_count", r.alive_count);
  v("wanted_count", r.wanted_count);
  v("alive_percent", r.alive_percent);
}

// The Game's own scalar state: screen, mouse, camera, interface, clocks, program flags.
template <class V> void game_fields(V& v, const Game& g) {
  v("screen_mode", g.screen_mode);
  v("loop_suspended", g.loop_suspended);
  v("screen_w", g.screen_w);
  v("screen_h", g.screen_h);
  v("mouse_x", g.mouse_x);
  v("mouse_y", g.mouse_y);
  v("mouse_prev_x", g.mouse_prev_x);
  v("mouse_prev_y", g.mouse_prev_y);
  v("mouse_min_y", g.mouse_min_y);
  v("mouse_max_y", g.mouse_max_y);
  v("mouse_kick_x", g.mouse_kick_x);
  v("mouse_kick_y", g.mouse_kick_y);
  v("camera_x", g.camera_x);
  v("camera_y", g.camera_y);
  v("scroll_vx", g.scroll_vx);
  v("scroll_vy", g.scroll_vy);
  v("shake_x", g.shake_x);
  v("shake_y", g.shake_y);
  v("shake_time", g.shake_time);
  v("shake_strength", g.shake_strength);
  v("cursor_shape", g.cursor_shape);
  v("menu_page", g.menu_page);
  v("edit_mode", g.edit_mode);
  v("ui_state", g.ui_state);
  v("menu_height", g.menu_height);
  v("menu_size", g.menu_size);
  v("menu_full_height", g.menu_full_height);
  v("current_tool", g.current_tool);
  v("weapon_slots", g.weapon_slots);
  v("weapon_group", g.weapon_group);
  v("followed_character", g.followed_character);
  v("hud_character", g.hud_character);
  v("grab_active", g.grab_active);
  v("throw_angle", g.throw_angle);
  v("throw_strength", g.throw_strength);
  v("mission_active", g.mission_active);
  v("tick_counter", g.tick_counter);
  v("world_ticks", g.world_ticks);
  v("anim_phase", g.anim_phase);
  v("lava_phase", g.lava_phase);
  v("menu_return_screen", g.menu_return_screen);
  v("match_exists", g.match_exists);
  v("loading_tip", g.loading_tip);
  v("cursor_kind", g.cursor_kind);
  v("show_statistics", g.show_statistics);
  v("typing_active", g.typing.active);
  v("typing_text", g.typing.text);
  v("typing_cursor", g.typing.cursor);
  v("clock_ticks", g.clock_ticks);
  v("light_count", g.light_count);
  v("max_characters_copy", g.max_characters_copy);
  v("entrance_count", g.entrance_count);
  v("selected_entrance", g.selected_entrance);
  v("dragged_entrance", g.dragged_entrance);
  v("also_from_sky", g.also_from_sky);
  // The main menu: screen, pending command, view, selections and the tools unlocked.
  v("menu_screen", g.main_menu.screen);
  v("menu_pending", g.main_menu.pending);
  v("menu_view_x", g.main_menu.view_x);
  v("menu_view_y", g.main_menu.view_y);
  v("menu_zoom", g.main_menu.zoom);
  v("menu_zoom_step", g.main_menu.zoom_step);
  v("menu_scenario_page", g.main_menu.scenario_page);
  v("menu_terrain_page", g.main_menu.terrain_page);
  v("menu_mission_page", g.main_menu.mission_page);
  v("selected_scenario", g.selected_scenario);
  v("selected_terrain", g.selected_terrain);
  v("selected_mission", g.selected_mission);
  std::array<int32_t, 10> team_files{}, team_colours{};
  for (int t = 0; t < 10; ++t) {
    team_files[static_cast<size_t>(t)] = g.team(t).file_index;
    team_colours[static_cast<size_t>(t)] = g.team(t).colour;
  }
  v("team_files", team_files);
  v("team_colours", team_colours);
  v("last_terrain_name", g.last_terrain_name);
  v("typing_field", g.typing.field);
  v("tools_unlocked", g.match.unlocked);
  v("menu_fire_seed", g.main_menu.fire_rng.seed());
  v("credits_page", g.credits.page);
  v("credits_timer", g.credits.timer);
  v("credits_frame", g.credits.frame);
  v("credits_text_alpha", g.credits.text_alpha);
  v("credits_slide_alpha", g.credits.slide_alpha);
}

template <class V> void fields(V& v, const MenuFireParticle& r) {
  v("alive", r.alive);
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("life", r.life);
  v("max_life", r.max_life);
  v("size", r.size);
}

template <class V> void fields(V& v, const TLiquidColumn& r) {
  v("height", r.height);
  v("velocity", r.velocity);
}

// Every pool (and pool-like array) by name: f("name", container) where the container
// supports size() and operator[] over records with a fields() overload.
template <class F> void for_each_pool(const Game& g, F&& f) {
  f("characters", g.characters.rec);
  f("projectiles", g.projectiles.rec);
  f("mines", g.mines.rec);
  f("particles", g.particles.rec);
  f("gore", g.gore.rec);
  f("heavy_objects", g.heavy_objects.rec);
  f("explosions", g.explosions.rec);
  f("bubbles", g.bubbles.rec);
  f("items", g.items.rec);
  f("animals", g.animals.rec);
  f("drops", g.drops.rec);
  f("stars", g.sky.stars);
  f("clouds", g.clouds);
  f("lights", g.lights);
  f("dynamic_lights", g.dynamic_lights);
  f("flung_bodies", g.flung_bodies.rec);
  f("liquid_columns", g.liquid_columns);
  f("menu_fire", g.main_menu.fire);
}
