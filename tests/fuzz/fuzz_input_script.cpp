// The harness's input-file lines: any bytes either parse into an event that formats and
// parses back to itself, or are refused with a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    InputEvent ev;
    bool has = false;
    std::string err;
    if (parse_input_line(line, ev, &has, &err)) {
      if (has) {
        InputEvent back;
        bool has2 = false;
        std::string text = format_input_event(ev);
        if (!parse_input_line(text, back, &has2, &err) || !has2 || back.kind != ev.kind || back.tick != ev.tick ||
            back.dik != ev.dik || back.x != ev.x || back.y != ev.y || back.button != ev.button)
          std::abort();
        // Line breaks inside a text are written as spaces; everything else survives.
        if (ev.text.find_first_of("\r\n") == std::string::npos && back.text != ev.text) std::abort();
      }
    } else if (err.empty()) {
      std::abort();
    }
    start = end + 1;
  }
  return 0;
}
