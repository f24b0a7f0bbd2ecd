#include "app/help.h"

namespace app {

std::string helpFooter() {
  return R"(Script commands (--headless --script FILE, one a line, one JSON object a line back):
  frames N         run N frames of 1/60 s
  wait S           run until S seconds of game time have passed
  scene NAME       open a scene
  tap NAME         press and release on the shown object of that name
  press NAME|X Y   press the pointer on an object or at a world point
  move NAME|X Y    move the pressed pointer
  release          let go of the pointer
  back             the back key
  key KEY          a key: tab, shift-tab, left, right, up, down, enter, space, escape
  focus            what the keys reach, in their order, their names, and what has the focus
  scan S           one-switch scanning: the focus moves on every S seconds (0: as the
                   settings "switchMode" and "switchSeconds10" say)
  setting KEY N    stores a whole-number setting ("setting switchMode 2"), or a text one
                   in double quotes, without spaces ("setting lvl3 \"true\"")
  dump [NAME]      the scene's objects, or one object
  status           the scene, the frame and the game time
  prefs            the stored settings
  log              the log lines since the last call
  sounds           the sounds started and stopped since the last call
  amount CODE LANG MINOR_UNITS  an amount written as the game writes it ("amount EUR fr 150")
  quit             end the run

Progress (settings.json) is stored in --data-dir DIR when given. Otherwise a game in a window
keeps it in $XDG_DATA_HOME/MoneyMachines/money-machines/ (by default
~/.local/share/MoneyMachines/money-machines/), and a headless run keeps it in memory only.
The game's pictures and sounds are read from --assets DIR, MM_ASSETS, or the installed folder
../share/money-machines/assets beside the program. See money-machines(6).)";
}

}  // namespace app
