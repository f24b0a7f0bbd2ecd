// Control: the house ads are made of the UI kit's pieces.
#include "ui/kit.h"
