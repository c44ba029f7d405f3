/*
 * Registers VersionInfo with the record mapper through the macro below.
 */
#include "Common/Models/VersionInfo.h"

#include "Kit/RecordMapper.h"

KIT_REGISTER_RECORD(VersionInfo)
