#include "platform/core/Allowed.h"
