#include "view/pointer.h"
