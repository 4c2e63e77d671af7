#pragma once

#include "program/Fine.h"
