#pragma once
#include "platform/core/Allowed.h"
