#include "../model/cell.h"
