// Registers the editor records with the component registry: their headers' registrations run
// when this file is linked into the host.
#include "src/core/AboutUs.h"
#include "src/core/CustomParameters.h"
#include "src/core/LevelSetting.h"
#include "src/core/MacroSettings.h"
#include "src/core/VarColor.h"
