#pragma once
// FrameworkSlots: the slots the framework's own objects reach without knowing the entry
// component. Timers register with the time manager, task groups with the task manager; timers,
// routines, task groups and value boxes are taken from and handed back to the class-object pool;
// the time manager's Yield runs on the host component; the data tables read and set the current
// language; managers read their tuning values from the settings table for the current device grade.
//
// The composition root (src/entry) fills them as it builds its managers: GameEntry::Event, Time,
// Task, Data, ParamsSettings, CurrDeviceGrade and CurrLanguage are these very slots, and
// ClassObjects is the class-object pool of GameEntry::Pool. An empty slot is a manager that is not
// there: timers and groups are then made fresh and not registered.
//
// Tests that stand up a manager alone fill the slots they need and put everything back with
// `Framework = {};`.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "src/core/ParamsSettings.h"
#include "src/core/QuarnLanguage.h"

#include <memory>

namespace Quarn {

class ClassObjectPool;
class DataManager;
class EventManager;
class TaskManager;
class TimeManager;

struct FrameworkSlots {
    std::shared_ptr<EventManager> Event;
    std::shared_ptr<TimeManager> Time;
    std::shared_ptr<TaskManager> Task;
    std::shared_ptr<ClassObjectPool> ClassObjects;
    Engine::Ref<Engine::Object> Host;  // owner of the routines the framework starts
    QuarnLanguage CurrLanguage = QuarnLanguage::Chinese;
    std::shared_ptr<DataManager> Data;
    Quarn::ParamsSettings::DeviceGrade CurrDeviceGrade = Quarn::ParamsSettings::DeviceGrade::Low;
    std::shared_ptr<Quarn::ParamsSettings> ParamsSettings;  // the settings table in force
};

// The one set of framework slots of the process.
inline FrameworkSlots Framework;

}  // namespace Quarn
