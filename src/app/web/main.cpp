// money-machines in the browser: the web front end handed the game, with the script protocol
// of the script mode on the page (window.moneyMachines.command).
#include <emscripten/emscripten.h>

#include <sstream>

#include "app/game.h"
#include "frontends/headless/game_driver.h"
#include "frontends/headless/script_runner.h"
#include "frontends/web/web_app.h"
#include "frontends/web/web_bridge.h"

int main() {
  // They live as long as the page: the browser calls into them after main has returned.
  static mmweb::WebApp web({.game = app::game()});
  if (!web.start()) return 1;
  static mm::GameDriver driver(web.engine(), nullptr);
  static std::ostringstream out;
  static mm::ScriptRunner runner(driver, out);
  runner.toWindow = [](eng::Vec2 s) { return web.screenToPage(s); };
  web.commands = [](const std::string& line) {
    out.str("");
    runner.runLine(line);
    return out.str();
  };
  mm_game_ready();
  emscripten_exit_with_live_runtime();
  return 0;
}
