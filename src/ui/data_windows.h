#pragma once

// The windows of the "&Data" and "&Help" menus, each with its entry point that shows it
// modally over the main window through ShowModalWindow (ui/modal_window.h) and returns when it
// is closed:
//   ShowPlanetGrid(parent, window, program)       "Planet &Grid" (kept after the first use)
//   ShowEmpireStatistics(parent, program, window) "&Empire Statistics" (edits program.races;
//                                                 made anew)
//   ShowFleetGrid(parent, window, program)        "&Fleet Grid" (kept after the first use)
//   ShowKey(parent)                               "&Key" (kept after the first use)
//   ShowAbout(parent), ShowThanks(parent)         "&About", "&Thanks to..." (made anew)
#include "ui/about_window.h"
#include "ui/empire_stat_window.h"
#include "ui/fleet_grid_window.h"
#include "ui/key_window.h"
#include "ui/planet_grid_window.h"
#include "ui/thanks_window.h"
