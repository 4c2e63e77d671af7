#pragma once

#include "shell/MainWindowModel.h"
