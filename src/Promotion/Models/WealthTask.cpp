#include "Promotion/Models/WealthTask.h"
