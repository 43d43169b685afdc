#pragma once

#include "view/view_state.h"
