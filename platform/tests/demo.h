#pragma once
#include "pc.h"
namespace demo { extern const pc::Program program; }
