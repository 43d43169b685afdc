#pragma once

#include "view/map_coordinates.h"
