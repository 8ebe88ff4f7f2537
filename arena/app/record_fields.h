// Field lists of the state records, for the state hash and the JSON dump. Each
// `fields(v, record)` names every field of its record once, in declaration order; when
// a record gains a field, add it here and both the hash and the dump follow.
// The visitor is called as v("name", value) with arithmetic values, std::string, or
// std::array / std::vector of those.
#pragma once
#include "app/game.h"

// The type of the record picks the overload, and v is a plain reference so that a visitor can keep
// state from one call to the next. The order of the calls matters to a visitor that folds the
// values in as they arrive: swapping two lines changes its result although no value changed.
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

// The statistics the simulation keeps: the run's score and the combo.
template <class V> void run_statistics_fields(V& v, const Statistics& r) {
  // A member belongs in this group only if the seed and the input alone decide it; one that
  // carries over from earlier runs goes into lifetime_statistics_fields, or two replays of the
  // same recording would differ.
  v("points", r.points);
  v("corpses", r.corpses);
  v("packages", r.packages);
  v("combo_count", r.combo_count);
  v("combo_timer", r.combo_timer);
  v("combo_x", r.combo_x);
  v("combo_y", r.combo_y);
}

// What counts runs and play time, and the player's name: it depends on the game
// directory's history (the settings file), not on the seed and the input, so the state
// hash leaves it out; the dump shows it.
template <class V> void lifetime_statistics_fields(V& v, const Statistics& r) {
  v("play_seconds", r.play_seconds);
  // The three totals are worked out by helper functions at the moment of the visit, while
  // start_points and its two companions below are passed as stored.
  v("total_points", lifetime_points(r));
  v("total_corpses", lifetime_corpses(r));
  v("total_packages", lifetime_packages(r));
  v("start_points", r.start_points);
  v("start_corpses", r.start_corpses);
  v("start_packages", r.start_packages);
  v("games_started", r.games_started);
  v("player_name", r.player_name);
}

// Joins both groups, run values first. A caller that must leave out the play history calls
// run_statistics_fields directly instead of this overload.
template <class V> void fields(V& v, const Statistics& r) {
  run_statistics_fields(v, r);
  lifetime_statistics_fields(v, r);
}

// The alive flag is passed like any other value and never tested, so the leftover position and
// speed of a dead slot reach the visitor too. A caller that wants living records only has to
// filter before it calls; the same holds for the other records with an alive field.
template <class V> void fields(V& v, const THeavyObject& r) {
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("alive", r.alive);
  v("resting", r.resting);
  v("kind", r.kind);
  v("frame", r.frame);
  v("spin", r.spin);
  v("stain", r.stain);
  v("grabbed", r.grabbed);
}

// The three param values are passed raw whatever the kind is, so a reader of the dump has to look
// at kind before making sense of them.
template <class V> void fields(V& v, const TProjectile& r) {
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("owner", r.owner);
  v("alive", r.alive);
  v("power", r.power);
  v("flight", r.flight);
  v("wind_resistance", r.wind_resistance);
  v("gravity", r.gravity);
  v("bounces", r.bounces);
  v("fuse", r.fuse);
  v("frame", r.frame);
  v("kind", r.kind);
  v("resting", r.resting);
  v("param_a", r.param_a);
  v("param_b", r.param_b);
  v("param_c", r.param_c);
  v("no_hit_ticks", r.no_hit_ticks);
}

// The rope's length and anchor are passed even while on_rope is false. Whatever they hold then
// still counts, so code that takes a mine off its rope must leave them in a state that depends
// only on the simulation.
template <class V> void fields(V& v, const TMine& r) {
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("alive", r.alive);
  v("countdown", r.countdown);
  v("triggered", r.triggered);
  v("damaged", r.damaged);
  v("phase", r.phase);
  v("frame", r.frame);
  v("kind", r.kind);
  v("resting", r.resting);
  v("on_rope", r.on_rope);
  v("rope_length", r.rope_length);
  v("anchor_x", r.anchor_x);
  v("anchor_y", r.anchor_y);
  v("grabbed", r.grabbed);
  v("fizzled", r.fizzled);
}

// Names need to be unique only within one record: kind, frame and resting come back in other
// overloads, so the visitor's caller has to keep the records apart.
template <class V> void fields(V& v, const TItem& r) {
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("alive", r.alive);
  v("kind", r.kind);
  v("frame", r.frame);
  v("rotation", r.rotation);
  v("destroyed", r.destroyed);
  v("resting", r.resting);
  v("grabbed", r.grabbed);
  v("count", r.count);
  v("pickup_delay", r.pickup_delay);
}

// The target is passed as the stored value and not followed; nothing of the targeted record is
// visited from here.
template <class V> void fields(V& v, const TAnimal& r) {
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("alive", r.alive);
  v("kind", r.kind);
  v("habitat", r.habitat);
  v("frame", r.frame);
  v("direction", r.direction);
  v("perched", r.perched);
  v("burning", r.burning);
  v("health", r.health);
  v("target", r.target);
  v("chase_ticks", r.chase_ticks);
  v("remains_made", r.remains_made);
  v("grabbed", r.grabbed);
}

// Position, look and flags of a particle go out together, including values such as alpha and
// colour that are easy to take for mere drawing. Leaving one out would let two states that differ
// in it pass as equal.
template <class V> void fields(V& v, const TParticle& r) {
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("alive", r.alive);
  v("size", r.size);
  v("trailing", r.trailing);
  v("variant", r.variant);
  v("spin", r.spin);
  v("kind", r.kind);
  v("alpha", r.alpha);
  v("colour", r.colour);
  v("team", r.team);
  v("burning", r.burning);
  v("stain", r.stain);
}

template <class V> void fields(V& v, const TBubble& r) {
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("alive", r.alive);
  v("opacity", r.opacity);
  v("size", r.size);
}

// The values frame, frame_ticks and tick_count are passed separately, so two explosions that show
// the same frame at different moments of it can still be told apart.
template <class V> void fields(V& v, const TExplosion& r) {
  v("x", r.x);
  v("y", r.y);
  v("vx", r.vx);
  v("vy", r.vy);
  v("alive", r.alive);
  v("image_set", r.image_set);
  v("type", r.type);
  v("frame", r.frame);
  v("frame_ticks", r.frame_ticks);
  v("tick_count", r.tick_count);
  v("opacity", r.opacity);
  v("size", r.size);
  v("rotation", r.rotation);
  v("colour", r.colour);
  v("drifts", r.drifts);
}

// The place of a field in the sequence differs between records: alive leads here but follows the
// speeds in TBubble. Code that looks for a field must therefore match its name, not its position.
template <class V> void fields(V& v, const TFlungBody& r) {
  v("alive", r.alive);
  v("x", r.x);
  v("y", r.y);
  v("depth", r.depth);
  v("vx", r.vx);
  v("vy", r.vy);
  v("depth_speed", r.depth_speed);
  v("frame", r.frame);
  v("frame_speed", r.frame_speed);
  v("team", r.team);
  v("burning", r.burning);
  v("mirrored", r.mirrored);
}

// This list has no alive field, so a caller that filters pools by alive needs another rule for the
// flags, which for_each_pool hands out with the rest.
template <class V> void fields(V& v, const TMissionFlag& r) {
  v("x", r.x);
  v("y", r.y);
  v("fall_speed", r.fall_speed);
  v("kind", r.kind);
  v("wave_phase", r.wave_phase);
}

// Regions are not among the containers of for_each_pool, so a caller that wants them has to walk
// them itself and call this overload for each.
template <class V> void fields(V& v, const TMissionRegion& r) {
  v("x1", r.x1);
  v("y1", r.y1);
  v("x2", r.x2);
  v("y2", r.y2);
  v("kind", r.kind);
}

// One condition set of the running mission, each condition as active, checked, count, team.
template <class V> void mission_condition_fields(V& v, const char* set, const MissionConditionSet& s) {
  // The table pairs each label with a pointer into s, so no condition is copied and the set must
  // outlive the loop. The order of the rows is the order in which the visitor sees the conditions;
  // a new condition needs a row here and a larger array size.
  const std::pair<const char*, const MissionCondition*> list[5] = {{"time_out", &s.time_out},
                                                                   {"deaths", &s.deaths},
                                                                   {"region", &s.region},
                                                                   {"flags_collected", &s.flags_collected},
                                                                   {"flags_destroyed", &s.flags_destroyed}};
  for (const auto& [name, c] : list) {
    // The set's name keeps the two sets apart: "win" and "deaths" give "win_deaths", which also
    // cannot be confused with the mission's own "deaths" counter. The string dies at the end of
    // each pass, so a visitor that keeps the name must copy it.
    const std::string key = std::string(set) + "_" + name;
    // The four members are packed into one array value, since the visitor takes no structs. An
    // active, unchecked condition with count 3 and team 1 arrives as 1, 0, 3, 1. The braces refuse
    // a narrowing conversion, so a member widened beyond 32 bits stops the build here.
    v(key.c_str(), std::array<int32_t, 4>{c->active, c->checked, c->count, c->team});
  }
}

// The running mission (its flags and ammunition are Game's mission_flags and mission_ammo_left).
template <class V> void fields(V& v, const MissionState& m) {
  v("list_name", m.list_name);
  v("terrain", m.terrain);
  v("name", m.name);
  v("author", m.author);
  v("description", m.description);
  v("music", m.music);
  v("reward", m.reward);
  v("package_rate", m.package_rate);
  v("screen_shown", m.screen_shown);
  v("state", m.state);
  v("fade", m.fade);
  v("continue_requested", m.continue_requested);
  v("time_limit_on", m.time_limit_on);
  v("time_limit", m.time_limit);
  v("time_left", m.time_left);
  v("cursor_allowed", m.cursor_allowed);
  v("weather_allowed", m.weather_allowed);
  v("drawing_allowed", m.drawing_allowed);
  v("entrances_allowed", m.entrances_allowed);
  v("teams_allowed", m.teams_allowed);
  v("moving_allowed", m.moving_allowed);
  // The same helper runs for both sets, and only the prefix differs; without it each of the five
  // names would be passed twice in one record.
  mission_condition_fields(v, "win", m.win);
  mission_condition_fields(v, "lose", m.lose);
  v("in_good_regions", m.in_good_regions);
  v("in_bad_regions", m.in_bad_regions);
  v("deaths", m.deaths);
  // The team rows are structs, which the visitor cannot take, so they are turned into columns:
  // entry t of each column belongs to team t.
  std::vector<std::string> team_files;
  // The braces set every entry to zero, so a team without a row reads as 0 and not as an undefined
  // number that would change from run to run.
  std::array<int32_t, kMissionTeams> members{}, on_screen{}, defend{}, needed{}, strength{}, weapon{}, ammo{};
  // The bound is the number of rows while the columns have kMissionTeams entries, so teams must
  // never hold more rows than that constant.
  for (size_t t = 0; t < m.teams.size(); ++t) {
    const MissionTeamRow& r = m.teams[t];
    // This column grows with the rows, so its length is the number of rows, while the numeric
    // columns stay at kMissionTeams entries.
    team_files.push_back(r.team_file);
    members[t] = r.members;
    on_screen[t] = r.on_screen;
    defend[t] = r.defend;
    needed[t] = r.needed;
    strength[t] = r.strength;
    weapon[t] = r.weapon;
    ammo[t] = r.ammo;
  }
  // The columns go out only after the loop has filled them. A new member of MissionTeamRow needs
  // three changes: a column, its assignment in the loop and a call here.
  v("team_files", team_files);
  v("team_members", members);
  v("team_on_screen", on_screen);
  v("team_defend", defend);
  v("team_needed", needed);
  v("team_strength", strength);
  v("team_weapon", weapon);
  v("team_ammo", ammo);
}

// The values item_target, target, victim and pickup_target go out as stored, without visiting what
// they refer to. The animation counters and the speech bubble's slot, timer and text are passed as
// well, so two characters that stand alike but are at different points of an animation still
// differ.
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

// Both holder and parent are passed as stored and not followed, so a chain of chunks appears as
// separate records linked by these values.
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
  v("rest_ticks", r.rest_ticks);
  v("spin", r.spin);
  v("stain", r.stain);
  v("bleeding", r.bleeding);
  v("burning", r.burning);
  v("char_level", r.char_level);
  v("tint", r.tint);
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

// The angle and radius are passed as well as x and y; nothing here computes one pair from the
// other, so a disagreement between them would show.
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

// None of these fields says whether the slot is in use. The number of lights travels separately,
// as light_count in game_fields.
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

// A team's file index and colour are not passed here; game_fields collects them for ten teams as
// team_files and team_colours.
template <class V> void fields(V& v, const Tdruzyna& r) {
  v("name", r.name);
  v("blood_colour", r.blood_colour);
  v("alive_count", r.alive_count);
  v("wanted_count", r.wanted_count);
  v("alive_percent", r.alive_percent);
  v("initial_strength", r.initial_strength);
  v("start_kind", r.start_kind);
  v("start_count", r.start_count);
  v("friends", r.friends);
}

// Entrances are not handed out by for_each_pool either, so the caller visits them itself;
// game_fields passes entrance_count and the selected and dragged entrance.
template <class V> void fields(V& v, const TEntrance& r) {
  v("x", r.x);
  v("y", r.y);
  v("admitted_teams", r.admitted_teams);
  v("interval", r.interval);
  v("threshold", r.threshold);
  v("open", r.open);
  v("countdown", r.countdown);
  v("marker_phase", r.marker_phase);
}

// There is no alive field here, only life, so a filter written for the other pools does not fit
// the floating texts.
template <class V> void fields(V& v, const FloatingText& r) {
  v("x", r.x);
  v("y", r.y);
  v("life", r.life);
  v("text", r.text);
  v("style", r.style);
}

// The match's own simulation state: unlocks, the player's packages, the best combo (the
// floating texts are listed as a pool).
template <class V> void match_fields(V& v, const MatchState& m) {
  // When m is the game's own match, this same member is passed a second time by game_fields, under
  // the name tools_unlocked.
  v("unlocked", m.unlocked);
  v("last_points", m.last_points);
  v("last_corpses", m.last_corpses);
  v("last_packages", m.last_packages);
  v("last_package_points", m.last_package_points);
  v("best_combo", m.best_combo);
  v("pointer_in_world", m.pointer_in_world);
}

// What the match shows beside the world: the message, the notices waiting for it, the
// tooltip and the statistics display. Some of it depends on the machine (a music title,
// a missing sound device), so the dump shows it and the state hash leaves it out. What
// only drawing uses (the scope, the beam loops) is in neither.
template <class V> void match_display_fields(V& v, const MatchState& m) {
  v("message", m.message);
  v("message_ticks", m.message_ticks);
  v("tooltip", m.tooltip);
  v("tooltip_x", m.tooltip_x);
  v("tooltip_y", m.tooltip_y);
  v("tooltip_ticks", m.tooltip_ticks);
  v("shown_points", m.shown_points);
  v("shown_corpses", m.shown_corpses);
  v("shown_packages", m.shown_packages);
  v("stats_display_ticks", m.stats_display_ticks);
  v("notices", m.notices);
}

// The Game's own scalar state: screen, mouse, camera, interface, clocks, program flags.
template <class V> void game_fields(V& v, const Game& g) {
  // All of Game's scalars share one flat list of names, so members of nested structs get a prefix
  // (light_tool.size becomes light_tool_size) to keep them from colliding.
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
  // The typing state is spelled out member by member because the visitor takes no structs. Its
  // field member is passed much further down, as typing_field; moving it up here would change the
  // order of the sequence.
  v("typing_active", g.typing.active);
  v("typing_text", g.typing.text);
  v("typing_cursor", g.typing.cursor);
  v("clock_ticks", g.clock_ticks);
  v("light_count", g.light_count);
  v("selected_light", g.selected_light);
  v("light_tool_colour", g.light_tool.colour);
  v("light_tool_intensity", g.light_tool.intensity);
  v("light_tool_angle", g.light_tool.angle);
  v("light_tool_kind", g.light_tool.kind);
  v("light_tool_size", g.light_tool.size);
  v("light_tool_effect", g.light_tool.effect);
  v("light_tool_destroyable", g.light_tool.destroyable);
  v("light_tool_back", g.light_tool.back);
  v("particle_count", g.particle_count);
  v("stain_pending", g.stain_pending);
  v("mine_count", g.mine_count);
  v("heavy_stain_pending", g.heavy_stain_pending);
  v("gore_stain_pending", g.gore_stain_pending);
  v("mission_flags_collected", g.mission_flags.collected);
  v("mission_flags_destroyed", g.mission_flags.destroyed);
  v("max_characters_copy", g.max_characters_copy);
  v("entrance_count", g.entrance_count);
  v("selected_entrance", g.selected_entrance);
  v("dragged_entrance", g.dragged_entrance);
  v("also_from_sky", g.also_from_sky);
  v("mission_ammo_left", g.mission_ammo_left);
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
  // The ten teams are reached through g.team(t), one at a time, so their two values are gathered
  // into arrays first. The name team_files is also used by the running mission, there for a list
  // of strings, so a dump must keep the two records in separate scopes.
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
  // Reads the generator's seed through its accessor and draws no number from it, so taking a hash
  // or a dump leaves the menu fire's sequence as it was.
  v("menu_fire_seed", g.main_menu.fire_rng.seed());
  // The in-game menu bar: the buttons it saw last and the press it is following.
  v("menu_bar_prev_left", g.menu_bar.prev_left);
  v("menu_bar_prev_right", g.menu_bar.prev_right);
  v("menu_bar_press_in_menu", g.menu_bar.press_in_menu);
  v("menu_bar_hovered_tab", g.menu_bar.hovered_tab);
  v("credits_page", g.credits.page);
  v("credits_timer", g.credits.timer);
  v("credits_frame", g.credits.frame);
  v("credits_text_alpha", g.credits.text_alpha);
  v("credits_slide_alpha", g.credits.slide_alpha);
}

// The particles themselves come through for_each_pool as menu_fire, while the seed behind them is
// passed by game_fields.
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

// Neither the sky's own overload nor for_each_pool visits the keys, so a caller that wants them
// has to walk them itself.
template <class V> void fields(V& v, const TSkyKey& r) {
  v("enabled", r.enabled);
  v("top", r.top);
  v("bottom", r.bottom);
  v("span", r.span);
  v("key_hour", r.key_hour);
}

// The sky's simulated state: the colour clock, the storm's flash, the weather factors,
// sun and moon. The stars are listed as a pool; the state of the weather's sounds and the
// stars' twinkling (drawing only) are not simulation.
template <class V> void fields(V& v, const TSky& r) {
  v("top_colour", r.top_colour);
  v("bottom_colour", r.bottom_colour);
  v("terrain_tint", r.terrain_tint);
  v("flash", r.flash);
  v("flash_count", r.flash_count);
  v("flash_fade", r.flash_fade);
  v("flash_peak", r.flash_peak);
  v("gradient_step", r.gradient_step);
  v("band_count", r.band_count);
  v("band_height", r.band_height);
  v("day_length", r.day_length);
  v("width", r.width);
  v("height", r.height);
  v("sun_x", r.sun_x);
  v("sun_y", r.sun_y);
  v("moon_x", r.moon_x);
  v("moon_y", r.moon_y);
  // This is the sky's own count; the cloud records live in g.clouds and are handed out by
  // for_each_pool.
  v("cloud_count", r.cloud_count);
  v("cloud_cover", r.cloud_cover);
  v("target_factor", r.target_factor);
  v("factor", r.factor);
  v("target_darkness", r.target_darkness);
  v("darkness", r.darkness);
  v("visible", r.visible);
  v("parallax_x", r.parallax_x);
  v("parallax_y", r.parallax_y);
}

// A column carries no index of its own: its place in liquid_columns identifies it, so the
// container's order must be kept when the columns are listed.
template <class V> void fields(V& v, const TLiquidColumn& r) {
  v("height", r.height);
  v("velocity", r.velocity);
}

// Every pool (and pool-like array) by name: f("name", container) where the container
// supports size() and operator[] over records with a fields() overload.
template <class F> void for_each_pool(const Game& g, F&& f) {
  // The containers have different element types, so f must be callable with each of them, as a
  // generic lambda is. It receives the whole container, unused slots included, and is called as an
  // lvalue throughout because the same callable serves all the calls.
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
  // Some pools sit inside another part of the game, such as the stars here and the floating texts
  // and menu fire below. The overloads for those parts do not list them, so dropping a line here
  // removes the records from the output altogether.
  f("stars", g.sky.stars);
  f("clouds", g.clouds);
  f("lights", g.lights);
  f("mission_flags", g.mission_flags.flags);
  f("flung_bodies", g.flung_bodies.rec);
  f("liquid_columns", g.liquid_columns);
  f("floating_texts", g.match.texts);
  f("menu_fire", g.main_menu.fire);
}

// The tool use at the mouse and the special weapons' shared state.
template <class V> void fields(V& v, const ToolUse& r) {
  // The held, pressed and released flags are kept per button and passed as stored; none is worked
  // out from another here.
  v("left_held", r.left_held);
  v("right_held", r.right_held);
  v("left_pressed", r.left_pressed);
  v("right_pressed", r.right_pressed);
  v("left_released", r.left_released);
  v("right_released", r.right_released);
  v("menu_click_guard", r.menu_click_guard);
  v("tool_cooldown", r.tool_cooldown);
  v("anchor_x", r.anchor_x);
  v("anchor_y", r.anchor_y);
  v("anchor_set", r.anchor_set);
  v("previous_angle", r.previous_angle);
  v("fan_power", r.fan_power);
  v("fan_rotation", r.fan_rotation);
  v("tool_loop", r.tool_loop);
  v("right_dragged", r.right_dragged);
}

// The points of a beam or bolt as four columns: x, y, vx, vy.
template <class V, size_t N>
void beam_point_fields(V& v, const std::string& prefix, const std::array<TBeamPoint, N>& p) {
  // N comes from the argument's type, so one template serves arrays of different lengths and the
  // columns always match the points in size.
  std::array<int32_t, N> x{}, y{};
  std::array<double, N> vx{}, vy{};
  // All N points are copied, also those beyond the count the owner passes separately, so stale
  // points at the end of the array must be the same in a replay.
  for (size_t i = 0; i < N; ++i) {
    x[i] = p[i].x;
    y[i] = p[i].y;
    vx[i] = p[i].vx;
    vy[i] = p[i].vy;
  }
  // The joined name is a temporary that lasts until the call returns, long enough for the visitor
  // to read it but not to keep the pointer. With the prefix "beam_" the four names are beam_x,
  // beam_y, beam_vx and beam_vy.
  v((prefix + "x").c_str(), x);
  v((prefix + "y").c_str(), y);
  v((prefix + "vx").c_str(), vx);
  v((prefix + "vy").c_str(), vy);
}

template <class V> void fields(V& v, const SpecialWeaponsState& r) {
  v("beam_length", r.beam_length);
  v("alien_ray_phase", r.alien_ray_phase);
  v("lightning_timer", r.lightning_timer);
  v("hammer_phase", r.hammer_phase);
  v("chainsaw_running", r.chainsaw_running);
  v("chainsaw_cutting", r.chainsaw_cutting);
  v("ray_active", r.ray_active);
  // The point columns go out between ray_active and beam_point_count, and the reader needs that
  // count to know how many entries are in use.
  beam_point_fields(v, "beam_", r.beam_points);
  v("beam_point_count", r.beam_point_count);
  v("beam_power", r.beam_power);
  v("beam_in_liquid", r.beam_in_liquid);
  // Only the number of bolts is passed here; each bolt goes through its own overload below.
  v("bolt_count", r.bolt_count);
  v("ray_x", r.ray_x);
  v("ray_depth", r.ray_depth);
  v("ray_energy", r.ray_energy);
  v("ray_width", r.ray_width);
}

// A bolt of the last lightning strike (the bolts are listed after the special weapons'
// state: all of them in the hash, the ones in use in the dump).
template <class V> void fields(V& v, const TBolt& r) {
  beam_point_fields(v, "", r.points);
  // The count follows the full columns, so a reader can cut them to the points in use.
  v("point_count", r.point_count);
  v("in_liquid", r.in_liquid);
}
