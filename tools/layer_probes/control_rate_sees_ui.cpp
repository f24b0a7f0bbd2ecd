// Control: the rate prompt is made of the UI kit's pieces.
#include "ui/kit.h"
