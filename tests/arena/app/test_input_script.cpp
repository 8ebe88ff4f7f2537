// The harness's input-file syntax and command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "app/harness.h"
#include "app/input_script.h"
#include "common/keys.h"

// Parses one line of each kind, then formats the event and parses it again, so parser and writer
// are held to the same syntax. The exact key and text values are checked separately after the
// loop, because a round trip alone would not notice a value misread the same way both times.
TEST(InputScript, ParsesEveryEventKind) {
  struct Case {
    const char* line;
    InputKind kind;
    int64_t tick;
  };
  const Case cases[] = {
      {"0 key down Escape", InputKind::KeyDown, 0},
      {"12 key up lshift   # comment", InputKind::KeyUp, 12},
      {"3 mouse move -4 7", InputKind::MouseMove, 3},
      {"4 mouse to 320 240", InputKind::MouseTo, 4},
      {"5 button down left", InputKind::ButtonDown, 5},
      {"6 button up right", InputKind::ButtonUp, 6},
      {"7 text \"a \\\"b\\\" # c\"", InputKind::Text, 7},
  };
  for (const Case& c : cases) {
    InputEvent ev;
    // Starts false so that the check below proves the parser set it.
    bool has = false;
    std::string err;
    ASSERT_TRUE(parse_input_line(c.line, ev, &has, &err)) << c.line << ": " << err;
    ASSERT_TRUE(has);
    EXPECT_EQ(ev.kind, c.kind) << c.line;
    EXPECT_EQ(ev.tick, c.tick) << c.line;
    // Written out and read back: the same event.
    InputEvent back;
    ASSERT_TRUE(parse_input_line(format_input_event(ev), back, &has, &err)) << format_input_event(ev);
    EXPECT_EQ(back.kind, ev.kind);
    EXPECT_EQ(back.dik, ev.dik);
    EXPECT_EQ(back.x, ev.x);
    EXPECT_EQ(back.y, ev.y);
    EXPECT_EQ(back.button, ev.button);
    EXPECT_EQ(back.text, ev.text);
  }
  InputEvent ev;
  // Starts true so that the comment and blank lines at the end must actively clear it.
  bool has = true;
  std::string err;
  ASSERT_TRUE(parse_input_line("0 key up LShift", ev, &has, &err));
  // The table above spells this key in lower case; here mixed case must give the same key code.
  EXPECT_EQ(ev.dik, keys::kLShift);
  ASSERT_TRUE(parse_input_line("7 text \"a \\\"b\\\" # c\"", ev, &has, &err));
  // Escaped quotes lose their backslashes, and a # inside quotes is text, not the start of a
  // comment.
  EXPECT_EQ(ev.text, "a \"b\" # c");
  // A line without an event is still a success, so callers must look at has as well as the return
  // value.
  ASSERT_TRUE(parse_input_line("   # only a comment", ev, &has, &err));
  EXPECT_FALSE(has);
  ASSERT_TRUE(parse_input_line("", ev, &has, &err));
  EXPECT_FALSE(has);
}

TEST(InputScript, RejectsMalformedLines) {
  // Covers bad ticks, missing or unknown words, wrong argument counts and faulty quoting. The
  // twenty-digit tick exceeds the int64_t maximum of about 9.2e18 and must be refused, not
  // wrapped.
  const char* bad[] = {
      "x key down A",          "-1 key down A",         "5",
      "5 key",                 "5 key down",            "5 key down NoSuchKey",
      "5 key press A",         "5 mouse move 1",        "5 mouse move 1 y",
      "5 mouse jump 1 2",      "5 button down middle",  "5 button left",
      "5 text abc",            "5 text \"open",         "5 text \"a\" trailing",
      "5 key down A extra",    "5 jump",                "99999999999999999999 key down A",
      "5 mouse move 1 2 3",    "5 text \"bad \\n escape\"",
  };
  for (const char* line : bad) {
    InputEvent ev;
    bool has = false;
    // Fresh for each line, so a message left by an earlier line cannot satisfy the check.
    std::string err;
    EXPECT_FALSE(parse_input_line(line, ev, &has, &err)) << line;
    EXPECT_FALSE(err.empty()) << line;
  }
}

TEST(InputScript, FileErrorsNameTheLineAndEventsAreOrdered) {
  std::string path = ::testing::TempDir() + "arena_input_test.txt";
  {
    // The inner scope closes the file, flushing it to disk before it is read.
    std::ofstream f(path);
    // Ticks 5, 2, 5 must come back as 2, 5, 5 with key down still before key up; a sort that
    // reorders equal ticks would fail.
    f << "# header\n5 key down A\n2 mouse move 1 1\n5 key up A\n\n";
  }
  std::vector<InputEvent> evs;
  std::string err;
  ASSERT_TRUE(read_input_file(path, evs, &err)) << err;
  ASSERT_EQ(evs.size(), 3u);
  EXPECT_EQ(evs[0].tick, 2);
  EXPECT_EQ(evs[1].kind, InputKind::KeyDown);  // one tick keeps the file's order
  EXPECT_EQ(evs[2].kind, InputKind::KeyUp);
  {
    std::ofstream f(path);
    f << "1 key down A\n# fine\n3 key dwn A\n";
  }
  EXPECT_FALSE(read_input_file(path, evs, &err));
  EXPECT_NE(err.find(path + ":3:"), std::string::npos) << err;
  std::remove(path.c_str());
  err.clear();  // the missing file must bring its own message
  EXPECT_FALSE(read_input_file(path, evs, &err));
  EXPECT_NE(err.find(path), std::string::npos) << err;
  EXPECT_EQ(err.find(":3:"), std::string::npos) << err;
}

TEST(CommandLine, OptionsAndErrors) {
  // Takes args by value because argv needs writable char pointers; they point into this copy and
  // stay valid until the call returns.
  auto parse = [](std::vector<std::string> args, Options& o, std::string& err) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parse_options(static_cast<int>(argv.size()), argv.data(), o, &err);
  };
  Options o;
  std::string err;
  ASSERT_TRUE(parse({"arena", "-l", "--headless", "--seed", "42", "--ticks", "10", "--screenshot", "3:a.png",
                     "--screenshot", "10:b.png", "--dump", "0:d.json", "--state-hash"},
                    o, err))
      << err;
  EXPECT_TRUE(o.log);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.ticks, 10);
  // Repeating --screenshot adds to the list instead of replacing the earlier entry. Tick 10 is
  // accepted with --ticks 10, whereas tick 6 with --ticks 5 is refused below.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[1].first, 10);
  EXPECT_EQ(o.screenshots[1].second, "b.png");
  EXPECT_TRUE(o.state_hash);
  // A new Options for each command line keeps earlier settings from hiding a wrong default.
  Options n;
  ASSERT_TRUE(parse({"arena", "--new-game", "--terrain", "Wyspa", "--scenario", "Zima", "--team-size", "7"}, n, err))
      << err;
  EXPECT_TRUE(n.new_game);
  EXPECT_EQ(n.new_game_terrain, "Wyspa");
  EXPECT_EQ(n.new_game_scenario, "Zima");
  EXPECT_EQ(n.team_size, 7);
  EXPECT_EQ(n.draw_every, 1);  // a frame after every tick unless asked otherwise
  Options d;
  ASSERT_TRUE(parse({"arena", "--ticks", "9", "--draw-every", "0"}, d, err)) << err;
  EXPECT_EQ(d.draw_every, 0);
  // Each refusal brings its own message, naming the option (or the value) at fault.
  struct Bad {
    std::vector<std::string> args;
    // Text that must occur somewhere in the message, so the rest of the wording can change freely.
    const char* says;
  };
  const Bad bad[] = {
      {{"arena", "--bogus"}, "--bogus"},
      {{"arena", "--headless", "-L"}, "-L"},  // -L only as the first parameter
      {{"arena", "--seed"}, "--seed"},
      {{"arena", "--seed", "-3"}, "--seed"},
      {{"arena", "--seed", "12x"}, "--seed"},
      {{"arena", "--ticks", "-1"}, "--ticks"},
      {{"arena", "--screenshot", "a.png"}, "--screenshot"},
      {{"arena", "--screenshot", "x:a.png"}, "--screenshot"},
      {{"arena", "--dump", "3:"}, "--dump"},
      {{"arena", "--ticks", "5", "--screenshot", "6:a.png"}, "tick 6"},
      {{"arena", "--new-game", "--scenario"}, "--scenario"},
      {{"arena", "--team-size", "3"}, "--new-game"},  // only with --new-game
      {{"arena", "--new-game", "--team-size", "31"}, "--team-size"},
      {{"arena", "--draw-every", "-2"}, "--draw-every"},
      {{"arena", "--draw-every", "often"}, "--draw-every"},
  };
  for (const Bad& b : bad) {
    Options o2;
    std::string why;
    EXPECT_FALSE(parse(b.args, o2, why)) << b.args.back();
    EXPECT_NE(why.find(b.says), std::string::npos) << b.args.back() << ": " << why;
  }
}
