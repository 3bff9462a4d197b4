#pragma once

#include "database/Driver.h"

// "MSACCESS": Access databases (.mdb, and .accdb where mdbtools reads it).
const Driver& AccessDriver();
