#include "Promotion/Models/WealthTaskDetail.h"
