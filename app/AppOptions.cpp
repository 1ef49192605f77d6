/*
 * Turns the argument strings into an AppOptions value or one error message, without printing or
 * exiting. ParseAppOptions walks the arguments once: it splits the `--name=value` form first,
 * takes a following argument when an option asks for its value, and stops at the first problem.
 * Combinations of options are checked after the loop, because they need the complete list. Numbers
 * go through two strict parsers that refuse trailing text.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {
namespace {

// from_chars skips no leading spaces and reports overflow as an error code instead of wrapping.
// The end check refuses a tail, so "12x" fails. With an unsigned T a minus sign fails too, which
// is how --seed refuses "-1".
template <class T>
bool ParseInteger(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars reads "nan" and "inf" as valid floats. Without isfinite a NaN would slip through
  // the --dt range test, since both `dt <= 0` and `dt > 1` are false for it.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

std::filesystem::path DefaultDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome) return std::filesystem::path(xdgDataHome) / "ropefall";
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "ropefall";
  return "ropefall-data";
}

ParsedOptions ParseAppOptions(const std::vector<std::string>& args,
                              const std::filesystem::path& defaultDataDir) {
  ParsedOptions out;
  AppOptions& o = out.options;
  o.dataDir = defaultDataDir;
  // Returns a copy of `out` with the options read so far still in it, so a caller has to test Ok()
  // before using them.
  auto fail = [&](std::string message) {
    out.error = std::move(message);
    return out;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // The split is at the first '=', so "--data-dir=a=b" gives the value "a=b". An argument with a
    // single dash stays whole: "-h=1" ends as an unknown option.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // The option's value: after '=' or the next argument.
    auto value = [&](std::string_view& v) {
      // An inline value counts even when empty. "--frames=" is refused as a bad number and does
      // not swallow the next argument.
      if (inlineValue) {
        v = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      // Advancing `i` keeps the loop from reading the value again as an option. The value may
      // begin with a dash, so "--dt -1" reaches the range message.
      v = args[++i];
      return true;
    };
    auto flagOnly = [&] { return !inlineValue; };
    std::string_view v;

    if (name == "--help" || name == "-h") {
      if (!flagOnly()) return fail(std::string(name) + " takes no value");
      // The loop goes on, so a bad argument after --help still gives an error.
      o.help = true;
    } else if (name == "--headless") {
      if (!flagOnly()) return fail("--headless takes no value");
      o.headless = true;
    } else if (name == "--frames") {
      int64_t n = 0;
      if (!value(v)) return fail("--frames needs a number of frames");
      if (!ParseInteger(v, n) || n < 1)
        return fail("--frames expects a whole number of 1 or more, got '" + std::string(v) + "'");
      o.frames = n;
    } else if (name == "--dt") {
      float dt = 0;
      if (!value(v)) return fail("--dt needs a frame time in seconds");
      if (!ParseFloat(v, dt) || dt <= 0 || dt > 1)
        return fail("--dt expects seconds above 0 and at most 1, got '" + std::string(v) + "'");
      o.dt = dt;
    } else if (name == "--seed") {
      uint64_t seed = 0;
      if (!value(v)) return fail("--seed needs a number");
      if (!ParseInteger(v, seed))
        return fail("--seed expects a whole number of 0 or more, got '" + std::string(v) + "'");
      o.seed = seed;
    } else if (name == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = std::string(v);
    } else if (name == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = std::string(v);
    } else if (name == "--at-frame") {
      int64_t n = 0;
      if (!value(v)) return fail("--at-frame needs a frame number");
      if (!ParseInteger(v, n) || n < 1)
        return fail("--at-frame expects a frame number of 1 or more, got '" + std::string(v) + "'");
      o.atFrame = n;
    } else if (name == "--content") {
      if (!value(v) || v.empty()) return fail("--content needs a folder");
      o.contentDir = std::string(v);
    } else if (name == "--validate-content") {
      // The folder is optional: a next argument that is not an option names it.
      if (inlineValue) {
        // An empty path already means that no folder was given, so an explicit empty one has to be
        // refused here.
        if (inlineValue->empty()) return fail("--validate-content= needs a folder");
        o.validateContent = std::string(*inlineValue);
      } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("-")) {
        o.validateContent = args[++i];
      } else {
        o.validateContent = std::filesystem::path();
      }
    } else if (name == "--render") {
      if (!value(v) || v.empty()) return fail("--render needs a prefab or scene");
      o.render = std::string(v);
    } else if (arg.starts_with("-")) {
      return fail("unknown option '" + std::string(arg) + "' (see --help)");
    } else {
      return fail("unexpected argument '" + std::string(arg) + "' (see --help)");
    }
  }

  // Help skips the combination checks below: "--help --at-frame 5" shows the help although no
  // screenshot is named.
  if (o.help) return out;
  if (!o.render.empty() && o.validateContent)
    return fail("--render and --validate-content do not go together");
  if (!o.render.empty() && o.screenshot.empty()) return fail("--render needs --screenshot FILE");
  if (o.atFrame && o.screenshot.empty()) return fail("--at-frame needs --screenshot FILE");
  // Frames count from 1 and the last one may be captured: with --frames 60, --at-frame 60 passes
  // and 61 fails.
  if (o.atFrame && o.frames && *o.atFrame > *o.frames)
    return fail("--at-frame " + std::to_string(*o.atFrame) + " comes after the last frame (" +
                std::to_string(*o.frames) + ")");
  // Without --frames a headless run stops at 120, so --at-frame 121 is refused here. --render is
  // exempt because it does not use that default. This sees only the --headless flag; a run that
  // turns headless for want of a display is judged later by ScreenshotOutcome.
  if (o.atFrame && o.headless && !o.frames && o.render.empty() &&
      *o.atFrame > kDefaultHeadlessFrames)
    return fail("--at-frame " + std::to_string(*o.atFrame) + " comes after the last frame (" +
                std::to_string(kDefaultHeadlessFrames) + "); add --frames");
  return out;
}

// The defaults 120 and 1/60 are written out as text here, so they must be changed together with
// kDefaultHeadlessFrames and AppOptions::dt.
std::string HelpText() {
  return "usage: ropefall [options]\n"
         "\n"
         "  --headless         run without a window (for tests, tools and simulation)\n"
         "  --frames N         stop after N frames (headless default: 120)\n"
         "  --dt S             seconds per frame (default 1/60); a window paces to it\n"
         "  --seed N           seed the random source\n"
         "  --data-dir DIR     user data folder (default $XDG_DATA_HOME/ropefall\n"
         "                     or ~/.local/share/ropefall)\n"
         "  --screenshot FILE  write a PNG of one frame\n"
         "  --at-frame N       the frame to capture (default: the last one)\n"
         "  --content DIR      read content from DIR instead of the build's folder\n"
         "  --validate-content [DIR]\n"
         "                     check every asset, prefab and scene (of DIR, else the\n"
         "                     content folder), print each problem and exit 1 on any\n"
         "  --render PREFAB_OR_SCENE\n"
         "                     draw a prefab or scene headless into --screenshot FILE\n"
         "                     (with --at-frame N: its frame N, after it played)\n"
         "  --help             show this text\n";
}

}  // namespace app
