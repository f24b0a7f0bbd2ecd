// Sound and ads sit below the shell.
#include "game/shell/finalControoler.h"
