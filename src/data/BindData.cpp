// The data subsystem's classes as scripts see them. Byte arrays are Lua strings.

#include "src/data/BindData.h"
#include "engine/script/WholeIntegers.h"
#include "src/base/ScriptNames.h"
#include "src/base/codec/BitUtil.h"
#include "src/base/codec/Crc16.h"
#include "src/base/codec/CustomJsonSerializer.h"
#include "src/base/codec/EncrypUtil.h"
#include "src/base/codec/EncryptUtil.h"
#include "src/base/codec/SecurityUtil.h"
#include "src/base/codec/XXTEAUtil.h"
#include "src/base/codec/ZlibHelper.h"
#include "src/base/platform/DateTimeUtil.h"
#include "src/base/platform/DeviceUtil.h"
#include "src/base/platform/GameUtil.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/base/strings/StringBuilder.h"
#include "src/base/strings/StringBuilderExtension.h"
#include "src/base/strings/StringFastBuilder.h"
#include "src/base/strings/StringHelper.h"
#include "src/base/strings/StringSlice.h"
#include "src/base/strings/StringUtil.h"
#include "src/data/GameDB.h"
#include "src/data/LocalizationManager.h"
#include "src/data/tables/AllTypeLocalizationDBModel.h"
#include "src/data/tables/BattlePlotLocalizationDBModel.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/EventPlotLocalizationDBModel.h"
#include "src/data/tables/GuidePlotLocalizationDBModel.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/PlotLocalizationDBModel.h"
#include "src/data/tables/RoleStoryDBModel.h"
#include "src/data/tables/TableTextScript.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"
#include "src/data/versions/AssetBundleDAL.h"
#include "src/data/versions/AssetBundleEnity.h"
#include "src/data/versions/AssetBundleInfoEntity.h"
#include "src/data/versions/AssetCategory.h"
#include "src/data/versions/AssetDependsEntity.h"
#include "src/data/versions/AssetEntity.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<LocalizationManager> = "Quarn.LocalizationManager";
// A leading :: names a class of the global namespace, and its script name has no "Quarn." prefix;
// a class written without it is found from Quarn and carries the full path, as
// Quarn.Extension.GameDB does. Each specialisation has to stand before the first use of ScriptName
// for that type, so the names are kept above all the binding code.
template <> inline constexpr std::string_view ScriptName<::DataTableManager> = "DataTableManager";
template <> inline constexpr std::string_view ScriptName<::MMO_MemoryStream> = "MMO_MemoryStream";
template <> inline constexpr std::string_view ScriptName<::XXTEAUtil> = "XXTEAUtil";
template <> inline constexpr std::string_view ScriptName<::ZlibHelper> = "ZlibHelper";
template <> inline constexpr std::string_view ScriptName<::Crc16> = "Crc16";
template <> inline constexpr std::string_view ScriptName<::AssetCategory> = "AssetCategory";
template <> inline constexpr std::string_view ScriptName<::StringUtil> = "StringUtil";
template <> inline constexpr std::string_view ScriptName<::StringSlice> = "StringSlice";
template <> inline constexpr std::string_view ScriptName<::StringFastBuilder> = "StringFastBuilder";
template <> inline constexpr std::string_view ScriptName<::AssetEntity> = "AssetEntity";
template <> inline constexpr std::string_view ScriptName<::AssetDependsEntity> = "AssetDependsEntity";
template <> inline constexpr std::string_view ScriptName<Extension::GameDB> = "Quarn.Extension.GameDB";
template <> inline constexpr std::string_view ScriptName<DataTableEntityBase> = "Quarn.DataTableEntityBase";
template <> inline constexpr std::string_view ScriptName<Sys_PrefabEntity> = "Quarn.Sys_PrefabEntity";
template <> inline constexpr std::string_view ScriptName<Sys_SceneEntity> = "Quarn.Sys_SceneEntity";
template <> inline constexpr std::string_view ScriptName<Sys_SceneDetailEntity> = "Quarn.Sys_SceneDetailEntity";
template <> inline constexpr std::string_view ScriptName<Sys_UIFormEntity> = "Quarn.Sys_UIFormEntity";
template <> inline constexpr std::string_view ScriptName<Sys_PrefabDBModel> = "Quarn.Sys_PrefabDBModel";
template <> inline constexpr std::string_view ScriptName<Sys_SceneDBModel> = "Quarn.Sys_SceneDBModel";
template <> inline constexpr std::string_view ScriptName<Sys_SceneDetailDBModel> = "Quarn.Sys_SceneDetailDBModel";
template <> inline constexpr std::string_view ScriptName<Sys_UIFormDBModel> = "Quarn.Sys_UIFormDBModel";
// The text tables' common base is named as well, because it is bound as a class of its own and the
// seven text models refer to it through Base.
template <> inline constexpr std::string_view ScriptName<TextTableDBModel> = "Quarn.TextTableDBModel";
template <> inline constexpr std::string_view ScriptName<LocalizationDBModel> = "Quarn.LocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<PlotLocalizationDBModel> = "Quarn.PlotLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<EventPlotLocalizationDBModel> = "Quarn.EventPlotLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<GuidePlotLocalizationDBModel> = "Quarn.GuidePlotLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<BattlePlotLocalizationDBModel> = "Quarn.BattlePlotLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<RoleStoryDBModel> = "Quarn.RoleStoryDBModel";
template <> inline constexpr std::string_view ScriptName<AllTypeLocalizationDBModel> = "Quarn.AllTypeLocalizationDBModel";
template <> inline constexpr std::string_view ScriptName<::GameUtil> = "GameUtil";
// Not to be confused with Quarn.EncrypUtil below: the two are separate classes whose names differ
// by one letter, and both offer an Md5.
template <> inline constexpr std::string_view ScriptName<::EncryptUtil> = "EncryptUtil";
template <> inline constexpr std::string_view ScriptName<::BitUtil> = "BitUtil";
template <> inline constexpr std::string_view ScriptName<::SecurityUtil> = "SecurityUtil";
template <> inline constexpr std::string_view ScriptName<::DeviceUtil> = "DeviceUtil";
template <> inline constexpr std::string_view ScriptName<::StringHelper> = "StringHelper";
// The one name here that does not follow the C++ namespace: the class is the global StringBuilder,
// while scripts reach it as CS.System.Text.StringBuilder.
template <> inline constexpr std::string_view ScriptName<::StringBuilder> = "System.Text.StringBuilder";
template <> inline constexpr std::string_view ScriptName<::StringBuilderExtension> = "StringBuilderExtension";
template <> inline constexpr std::string_view ScriptName<::AssetBundleInfoEntity> = "AssetBundleInfoEntity";
template <> inline constexpr std::string_view ScriptName<::AssetBundleEnity> = "AssetBundleEnity";
template <> inline constexpr std::string_view ScriptName<::AssetBundleDAL> = "AssetBundleDAL";
template <> inline constexpr std::string_view ScriptName<::CustomJsonSerializer> = "CustomJsonSerializer";
template <> inline constexpr std::string_view ScriptName<EncrypUtil> = "Quarn.EncrypUtil";
template <> inline constexpr std::string_view ScriptName<DateTimeUtil> = "Quarn.DateTimeUtil";
// clang-format on
namespace {

// A key from a script taken whole: one outside int32 is no key of a table (4294967297 is not 1).
std::optional<int32_t> TableKey(int64_t key) {
    // The test is made on the 64-bit value, before the cast can drop the high bits. Both ends
    // belong to the range: 2147483647 passes, 2147483648 gives nullopt. Callers test the optional
    // and not the number, so key 0 is an ordinary key.
    if (key < INT32_MIN || key > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(key);
}

// A script's trailing arguments as format arguments: integers, floats, booleans, texts and nil
// as such, anything else by its text form (kept here, where the arguments view it).
struct ScriptFormatArgs {
    // Owns the text forms that entries of args point into. A copy of this struct would have args
    // that still view the texts of the source, so it is built in place and used as a local for the
    // length of one call.
    std::vector<std::string> texts;
    // One entry per script argument in the same order, so entry i stands for the stack slot
    // rest.first + i.
    std::vector<Engine::Text::FormatArg> args;
    explicit ScriptFormatArgs(Engine::ScriptVarArgs rest);
};

// Reads the slots rest.first to rest.first + rest.count - 1 and leaves the Lua stack at the height
// it had. With no trailing arguments both vectors stay empty.
ScriptFormatArgs::ScriptFormatArgs(Engine::ScriptVarArgs rest) {
    // The count is the worst case, in which every argument needs a text form. Growing the vector
    // would move the strings, and a short string usually keeps its characters inside the object
    // itself, so views taken earlier would dangle even though the text is unchanged.
    texts.reserve(static_cast<size_t>(rest.count));  // the arguments view these texts: no reallocation
    // Only saves repeated growth. Unlike texts, this vector could reallocate without harm while it
    // is filled, since no view points into it.
    args.reserve(static_cast<size_t>(rest.count));
    for (int i = 0; i < rest.count; ++i) {
        int at = rest.first + i;
        // lua_type reports the actual type and converts nothing. The text "5" is therefore
        // LUA_TSTRING and goes to the default case as a text, where a test with lua_isnumber would
        // have accepted it as a number.
        switch (lua_type(rest.L, at)) {
            case LUA_TNUMBER:
                // Lua keeps two kinds of number: 3 is an integer and 3.0 a float. They stay apart
                // here, as int64_t and double, so a large integer such as 9007199254740993 is not
                // rounded by a trip through double.
                if (lua_isinteger(rest.L, at))
                    args.emplace_back(static_cast<int64_t>(lua_tointeger(rest.L, at)));
                else
                    args.emplace_back(static_cast<double>(lua_tonumber(rest.L, at)));
                break;
            case LUA_TBOOLEAN:
                // lua_toboolean returns an int; the comparison makes it a bool, so the format
                // argument is built from a truth value and not from the number 0 or 1.
                args.emplace_back(lua_toboolean(rest.L, at) != 0);
                break;
            case LUA_TNIL:
                // A nil still takes its place in args. Skipping it would shift the arguments after
                // it by one.
                args.emplace_back(nullptr);
                break;
            default: {
                // Strings, tables, functions and userdata end here. The length is taken along with
                // the pointer because a Lua string may contain zero bytes.
                size_t n = 0;
                // Pushes the text form as a new stack value and leaves the argument itself
                // unchanged. It honours a __tostring metamethod, so a bound StringSlice or
                // StringBuilder passed as an argument appears as its text.
                const char* s = luaL_tolstring(rest.L, at, &n);
                // Copied while the pushed value is still on the stack: after the pop Lua may
                // collect that string, and s would no longer be valid.
                texts.emplace_back(s, n);
                lua_pop(rest.L, 1);
                // Views the copy just stored and not s. This is the view that relies on the
                // reserve at the top of the constructor.
                args.emplace_back(std::string_view(texts.back()));
            }
        }
    }
}

// A localised lookup with the script's extra arguments as its format arguments.
using TextLookup = std::optional<std::string> (LocalizationManager::*)(int32_t, LocalizationManager::Args) const;
// The lookup is a template argument, so each LocalizationManager method gets a function of its own
// with the same plain signature, which can be registered without any captured state. The key
// arrives as 64 bits and is narrowed by TableKey.
template <TextLookup Lookup>
std::optional<std::string> ScriptLookup(const LocalizationManager& m, int64_t wholeKey, Engine::ScriptVarArgs rest) {
    const auto key = TableKey(wholeKey);
    // An unusable key ends the call before any argument is converted, so no __tostring of an
    // argument runs for it. The script gets nil.
    if (!key) return std::nullopt;
    // A named local, because the lookup reads views into it. It lasts until the return value is
    // made, and that value is a std::string of its own. For a call with 7, "a" and 2 the key is 7
    // and the arguments are the text "a" and the integer 2.
    ScriptFormatArgs format(rest);
    return (m.*Lookup)(*key, LocalizationManager::Args(format.args));
}

// An object of text members from a script table: text keys, values by their text form, in key
// order (a table has none of its own).
std::string SerializeTable(const CustomJsonSerializer& json, Engine::ScriptVarArgs rest) {
    lua_State* L = rest.L;
    // Exactly one argument is accepted, so a second one is refused and not silently ignored. The
    // type test comes first because lua_next must be given a table.
    if (rest.count != 1 || !lua_istable(L, rest.first))
        throw std::invalid_argument("CustomJsonSerializer.Serialize: a table of text members expected");
    // Sorted by std::string comparison, which goes by bytes: {b=1, B=2, a=3} is written as B, a,
    // b. The same members thus give the same order whatever order lua_next visits them in.
    std::map<std::string, std::string> members;
    // The nil is the start key lua_next asks for. Each step pops a key and pushes the next key
    // with its value; the last step pushes nothing, so after the loop the stack is back at its
    // earlier height.
    lua_pushnil(L);
    while (lua_next(L, rest.first) != 0) {
        // Tested by type and not converted: lua_tolstring on a number key would turn the key in
        // the stack slot into a string, and lua_next could then no longer find its place. A list
        // such as {"x"} has the integer key 1 and is refused.
        if (lua_type(L, -2) != LUA_TSTRING) {
            // Drops key and value before the throw, so the walk leaves nothing of its own on the
            // stack.
            lua_pop(L, 2);
            throw std::invalid_argument("CustomJsonSerializer.Serialize: member names are texts");
        }
        size_t kn = 0, vn = 0;
        // Reads the key in place. That is allowed here only because the check above has proved it
        // a string already, so nothing is converted under lua_next.
        const char* k = lua_tolstring(L, -2, &kn);
        // Unlike the key, the value may be of any type, so its text form is pushed on top and the
        // value stays as it is: true becomes "true" and 12 becomes "12". A nested table is not
        // descended into; it too is reduced to its text form. The stack now holds key, value,
        // text.
        const char* v = luaL_tolstring(L, -1, &vn);
        // Both are copied before the pop, with their lengths, so zero bytes inside a text survive.
        members[std::string(k, kn)] = std::string(v, vn);
        // Removes the text form and the value but leaves the key, from which lua_next continues.
        // Popping one more or one less would break the walk.
        lua_pop(L, 2);
    }
    // Built from the map's range, so the members reach the serializer already in sorted order.
    return json.Serialize(CustomJsonSerializer::Members(members.begin(), members.end()));
}

// A table model's rows: GetList is a table of the rows in file order, Get(id) one row or nil.
template <class Model>
void BindRows(Engine::ScriptRegistry& reg) {
    // Model is a template parameter, so the chained calls need the word template for the compiler
    // to read what follows as template arguments. Get tests the optional key first: an id outside
    // int32 gives a null row without asking the model, while id 0 is looked up like any other. The
    // unary + turns the captureless lambda into a plain function pointer, the form the other
    // bindings use too. No Base is given, so the row models share these five names but no common
    // script class.
    BindClass<Model>(reg)
        .template Method<&Model::DataTableName>("DataTableName")
        .template Method<&Model::LoadData>("LoadData")
        .template Method<&Model::GetList>("GetList")
        .Method(
            "Get", +[](const Model& m, int64_t id) { return TableKey(id) ? m.Get(*TableKey(id)) : nullptr; })
        .template Method<&Model::Clear>("Clear");
}

// Binds a text model with nothing but its base. DataTableName, LoadData, Clear and Find are bound
// once, on TextTableDBModel in BindTables, so a function added there is meant for all text models
// together.
template <class Model>
void BindTextTable(Engine::ScriptRegistry& reg) {
    BindClass<Model>(reg).template Base<TextTableDBModel>();
}

// Covers more than the tables: after the row types, row models and text models come the asset and
// bundle entities, the JSON serializer, GameDB and the table properties of DataTableManager.
void BindTables(Engine::ScriptRegistry& reg) {
    // Id is bound here once; the four row types below take it through Base and list only their own
    // columns.
    BindClass<DataTableEntityBase>(reg).Field("Id", &DataTableEntityBase::Id);
    using PE = Sys_PrefabEntity;
    BindClass<PE>(reg)
        .Base<DataTableEntityBase>()
        .Field("Desc", &PE::Desc)
        .Field("LevelPivotPre", &PE::LevelPivotPre)
        .Field("AssetPath", &PE::AssetPath)
        .Field("PoolId", &PE::PoolId)
        .Field("IsInitLoad", &PE::IsInitLoad)
        .Field("CullDespawned", &PE::CullDespawned)
        .Field("CullAbove", &PE::CullAbove)
        .Field("CullDelay", &PE::CullDelay)
        .Field("CullMaxPerPass", &PE::CullMaxPerPass);
    using SE = Sys_SceneEntity;
    BindClass<SE>(reg)
        .Base<DataTableEntityBase>()
        .Field("SceneName", &SE::SceneName)
        .Field("BGMId", &SE::BGMId)
        .Field("SceneType", &SE::SceneType);
    using SD = Sys_SceneDetailEntity;
    BindClass<SD>(reg)
        .Base<DataTableEntityBase>()
        .Field("SceneId", &SD::SceneId)
        .Field("ScenePath", &SD::ScenePath)
        .Field("SceneGrade", &SD::SceneGrade);
    using UE = Sys_UIFormEntity;
    // The strings are the names scripts use, and they must stay spelled exactly as here, CanMulit
    // and AssetPath_Enlish included. Renaming the C++ member needs a change only on the pointer
    // side; changing a string breaks each script that reads that field.
    BindClass<UE>(reg)
        .Base<DataTableEntityBase>()
        .Field("Desc", &UE::Desc)
        .Field("Name", &UE::Name)
        .Field("UIgroupId", &UE::UIgroupId)
        .Field("SystemId", &UE::SystemId)
        .Field("buttonPath", &UE::buttonPath)
        .Field("IsInitLoad", &UE::IsInitLoad)
        .Field("ShowMode", &UE::ShowMode)
        .Field("DisableUIlayer", &UE::DisableUIlayer)
        .Field("IsLock", &UE::IsLock)
        .Field("FreezeMode", &UE::FreezeMode)
        .Field("CanMulit", &UE::CanMulit)
        .Field("AssetPath_Chinese", &UE::AssetPath_Chinese)
        .Field("AssetPath_Enlish", &UE::AssetPath_Enlish)
        .Field("AssetPath_Japanese", &UE::AssetPath_Japanese)
        .Field("AssetPath_Korean", &UE::AssetPath_Korean)
        .Field("AssetPath_ChineseTraditional", &UE::AssetPath_ChineseTraditional);
    // Instantiated per model: DataTableName, LoadData, GetList, Get and Clear for each of the four
    // tables.
    BindRows<Sys_PrefabDBModel>(reg);
    BindRows<Sys_SceneDBModel>(reg);
    BindRows<Sys_SceneDetailDBModel>(reg);
    BindRows<Sys_UIFormDBModel>(reg);

    // The text tables: Find(key) is the text, or nil when the key is absent.
    BindClass<TextTableDBModel>(reg)
        .Method<&TextTableDBModel::DataTableName>("DataTableName")
        .Method<&TextTableDBModel::LoadData>("LoadData")
        .Method<&TextTableDBModel::Clear>("Clear")
        .Method(
            "Find", +[](const TextTableDBModel& m, int64_t key) -> std::optional<std::string> {
                // A key outside int32 counts as absent, without a call to the model. Otherwise the
                // model's answer is taken as it is.
                const auto text = TableKey(key) ? m.Find(*TableKey(key)) : std::nullopt;
                // The test is on the optional and not on the length, so a key whose text is empty
                // gives "" and only an absent key gives nil. The text found is put into a
                // std::string for the return.
                return text ? std::optional<std::string>(*text) : std::nullopt;
            });
    BindTextTable<LocalizationDBModel>(reg);
    BindTextTable<PlotLocalizationDBModel>(reg);
    BindTextTable<EventPlotLocalizationDBModel>(reg);
    BindTextTable<GuidePlotLocalizationDBModel>(reg);
    BindTextTable<BattlePlotLocalizationDBModel>(reg);
    BindTextTable<RoleStoryDBModel>(reg);
    BindTextTable<AllTypeLocalizationDBModel>(reg);

    BindClass<::AssetDependsEntity>(reg)
        .ValueType()
        .Constructor<>()
        .Field("Category", &AssetDependsEntity::Category)
        .Field("AssetFullName", &AssetDependsEntity::AssetFullName);
    // DependsAssetList is nil for an asset without dependencies.
    BindClass<::AssetEntity>(reg)
        .ValueType()
        .Constructor<>()
        .Field("Category", &AssetEntity::Category)
        .Field("AssetName", &AssetEntity::AssetName)
        .Field("AssetFullName", &AssetEntity::AssetFullName)
        .Field("AssetBundleName", &AssetEntity::AssetBundleName)
        .Field("DependsAssetList", &AssetEntity::DependsAssetList);
    using ABI = ::AssetBundleInfoEntity;
    BindClass<ABI>(reg)
        .ValueType()
        .Constructor<>()
        .Field("AssetBundleName", &ABI::AssetBundleName)
        .Field("MD5", &ABI::MD5)
        .Field("Size", &ABI::Size)
        .Field("IsFirstData", &ABI::IsFirstData)
        .Field("IsEncrypt", &ABI::IsEncrypt);
    // The build list: a read error is a script error; the entities of a list are shared, the
    // array of them and a PathList are copies.
    using ABE = ::AssetBundleEnity;
    // Bound without ValueType, unlike AssetBundleInfoEntity above, in keeping with the sharing
    // described: a field changed through one handle is seen through the others. PathList is a
    // property that calls the entity's function at each read, so a script that loops over it
    // should keep the result in a local, and adding to that result does not alter the entity.
    BindClass<ABE>(reg)
        .Constructor<>()
        .Field("Key", &ABE::Key)
        .Field("Name", &ABE::Name)
        .Field("Tag", &ABE::Tag)
        .Field("IsFolder", &ABE::IsFolder)
        .Field("IsFirstData", &ABE::IsFirstData)
        .Field("IsEncrypt", &ABE::IsEncrypt)
        .Field("IsChecked", &ABE::IsChecked)
        .Property(
            "PathList", +[](ABE& e) { return e.PathList(); });
    // The path-like build list object has a single constructor here, taking one text; a script
    // cannot create it without an argument.
    BindClass<::AssetBundleDAL>(reg)
        .Constructor<std::string>()
        .Field("ResourceVersion", &::AssetBundleDAL::ResourceVersion)
        .Method(
            "GetList", +[](::AssetBundleDAL& dal) { return dal.GetList(); });
    // Deserialize<T> is generic and stays host-side.
    BindClass<::CustomJsonSerializer>(reg).Constructor<>().Method<&SerializeTable>("Serialize");

    using GD = Extension::GameDB;
    BindClass<GD>(reg)
        .Constructor<>()
        .Method<&GD::Init>("Init")
        .Method<&GD::GetGold>("GetGold")
        .Method<&GD::AddGold>("AddGold")
        .Method<&GD::CostGold>("CostGold");

    using DM = DataTableManager;
    // The class is bound in two places: this chain adds the table models, while BindData binds
    // GetDataTableBuffer and the two counters. Lua names are case-sensitive, so sys_PrefabDBModel
    // starts with a small letter and the other three Sys_ properties with a capital.
    BindClass<DM>(reg)
        .Property<&DM::localizationDBModel>("localizationDBModel")
        .Property<&DM::plotLocalizationDBModel>("plotLocalizationDBModel")
        .Property<&DM::eventPlotLocalizationDBModel>("eventPlotLocalizationDBModel")
        .Property<&DM::guidePlotLocalizationDBModel>("guidePlotLocalizationDBModel")
        .Property<&DM::battlePlotLocalizationDBModel>("battlePlotLocalizationDBModel")
        .Property<&DM::roleStoryDBModel>("roleStoryDBModel")
        .Property<&DM::allTypeLocalizationDBModel>("allTypeLocalizationDBModel")
        .Property<&DM::sys_PrefabDBModel>("sys_PrefabDBModel")
        .Property<&DM::Sys_UIFormDBModel>("Sys_UIFormDBModel")
        .Property<&DM::Sys_SceneDetailDBModel>("Sys_SceneDetailDBModel")
        .Property<&DM::Sys_SceneDBModel>("Sys_SceneDBModel");
}

// Hashes, bits, content addresses, time stamps and the device, for scripts. The file forms
// (GetFileMD5) take no script paths; the wall-clock forms over DateTime stay host-side.
void BindUtilities(Engine::ScriptRegistry& reg) {
    // SceneExtension is registered as a std::string made at binding time, so scripts get a fixed
    // value and not a call.
    BindClass<::GameUtil>(reg)
        .Static<&GameUtil::GetUIResPaths>("GetUIResPaths")
        .Static<&GameUtil::GetScenesPath>("GetScenesPath")
        .Static<&GameUtil::GetRoleAnimationPath>("GetRoleAnimationPath")
        .Static<&GameUtil::GetSpinePath>("GetSpinePath")
        .Static<&GameUtil::GetUIResPath>("GetUIResPath")
        .Constant("SceneExtension", std::string(GameUtil::SceneExtension));
    BindClass<::EncryptUtil>(reg).Static<&EncryptUtil::Md5>("Md5");
    BindClass<EncrypUtil>(reg)
        .Static<&EncrypUtil::Md5>("Md5")
        .Static<&EncrypUtil::SHA256>("SHA256")
        .Static<&EncrypUtil::TryParse>("TryParse");
    BindClass<::BitUtil>(reg)
        .Static<&BitUtil::GetBit>("GetBit")
        .Static<&BitUtil::SetBit>("SetBit")
        .Static<&BitUtil::ClearBit>("ClearBit")
        .Static<&BitUtil::ReverseBit>("ReverseBit");
    // Byte strings are values in scripts: Xor gives the scrambled copy.
    BindClass<::SecurityUtil>(reg).Static(
        "Xor", +[](std::vector<uint8_t> buffer) {
            // Works in place on the parameter, which was taken by value. A Lua string cannot be
            // changed, so the script's own string stays as it was and the result has to be taken
            // from the return value.
            SecurityUtil::Xor(buffer);
            return buffer;
        });
    BindClass<DateTimeUtil>(reg)
        .Static<&DateTimeUtil::GetTimeStamp>("GetTimeStamp")
        .Static<&DateTimeUtil::GetNextDayZeroTimeStamp>("GetNextDayZeroTimeStamp")
        .Static<&DateTimeUtil::GetTimesDot>("GetTimesDot")
        .Static<&DateTimeUtil::GetTimesDan_T>("GetTimesDan_T");
    BindClass<::DeviceUtil>(reg)
        .Static<&DeviceUtil::DeviceIdentifier>("DeviceIdentifier")
        .Static<&DeviceUtil::DeviceModel>("DeviceModel")
        .Static<&DeviceUtil::PlatformDeviceModel>("PlatformDeviceModel");
    // A Lua integer appends as a 64-bit integer, a Lua float by the builder's own float rule,
    // nil as nothing.
    using SFB = StringFastBuilder;
    // A function can be given as a template argument only while its name means a single function;
    // where it is overloaded, a static_cast picks the signature. Adding an overload to Clear or
    // ToString would therefore stop its line from compiling until a cast is added. Note the
    // widths: a Lua float is narrowed to a 32-bit float for Append but reaches IsModified as a
    // double.
    BindClass<::StringFastBuilder>(reg)
        .Constructor<int32_t>()
        .Method("Append", static_cast<SFB& (SFB::*)(NullableText)>(&SFB::Append))
        .Method("Append", static_cast<SFB& (SFB::*)(int64_t)>(&SFB::Append))
        .Method("Append", static_cast<SFB& (SFB::*)(float)>(&SFB::Append))
        .Method(
            "Append", +[](SFB& b, bool v) -> SFB& { return b.Append(v); })
        .Method<&SFB::Clear>("Clear")
        .Method("Set", static_cast<SFB& (SFB::*)(NullableText)>(&SFB::Set))
        .Method<&SFB::ToString>("ToString")
        .Method<&SFB::IsEmpty>("IsEmpty")
        .Method("IsModified", static_cast<bool (SFB::*)(NullableText)>(&SFB::IsModified))
        .Method("IsModified", static_cast<bool (SFB::*)(int64_t)>(&SFB::IsModified))
        .Method("IsModified", static_cast<bool (SFB::*)(double)>(&SFB::IsModified))
        .Method("Replace", static_cast<SFB& (SFB::*)(NullableText, NullableText)>(&SFB::Replace))
        .Property<&SFB::Length>("Length")
        .Property<&SFB::Capacity>("Capacity");
    // Slices are values: copying one copies the range. Characters are UTF-16 code units given
    // as integers; a range outside the slice raises a script error.
    using SS = StringSlice;
    // IndexOf(65) looks for the code unit of "A", not for the text "65". A character beyond U+FFFF
    // takes two units and can be searched for only as a text or a slice. Lua calls __eq only when
    // both operands are of the same kind, so a slice compared by == with a Lua string is simply
    // false; Equals is the way to compare with a text. __tostring also serves the formatting
    // functions, whose ScriptFormatArgs asks for the text form.
    BindClass<::StringSlice>(reg)
        .ValueType()
        .Constructor<>()
        .Constructor<NullableText>()
        .Constructor<NullableText, int32_t, int32_t>()
        .Property<&SS::Length>("Length")
        .Property<&SS::HasValue>("HasValue")
        .Method("Substring",
                &Engine::WholeIntegers<static_cast<SS (SS::*)(int32_t, int32_t) const>(&SS::Substring)>::Call)
        .Method("Substring", &Engine::WholeIntegers<static_cast<SS (SS::*)(int32_t) const>(&SS::Substring)>::Call)
        .Method("IndexOf", static_cast<int32_t (SS::*)(char16_t) const>(&SS::IndexOf))
        .Method("IndexOf", static_cast<int32_t (SS::*)(NullableText) const>(&SS::IndexOf))
        .Method("IndexOf", static_cast<int32_t (SS::*)(const SS&) const>(&SS::IndexOf))
        .Method<&SS::IndexOf2>("IndexOf2")
        .Method("OccursAt",
                &Engine::WholeIntegers<static_cast<bool (SS::*)(NullableText, int32_t) const>(&SS::OccursAt)>::Call)
        .Method("OccursAt",
                &Engine::WholeIntegers<static_cast<bool (SS::*)(const SS&, int32_t) const>(&SS::OccursAt)>::Call)
        .Method("StartsWith", static_cast<bool (SS::*)(NullableText) const>(&SS::StartsWith))
        .Method("StartsWith", static_cast<bool (SS::*)(const SS&) const>(&SS::StartsWith))
        .Method<&SS::TrimStart>("TrimStart")
        .Method<&SS::Split>("Split")
        .Method("Equals", static_cast<bool (SS::*)(const SS&) const>(&SS::Equals))
        .Method("Equals", static_cast<bool (SS::*)(NullableText) const>(&SS::Equals))
        .Method<&SS::GetHashCode>("GetHashCode")
        .Method<&SS::ToString>("ToString")
        .Static<&SS::Compare>("Compare")
        .Method<&SS::ToInt32>("ToInt32")
        .Method<&SS::ToInt64>("ToInt64")
        .Method<&SS::ToUInt64>("ToUInt64")
        .Method<&SS::ToDouble>("ToDouble")
        .Operator(
            "__eq", +[](const SS& a, const SS& b) { return a == b; })
        .Operator(
            "__tostring", +[](const SS& s) { return s.ToString(); });
    // PoolDel and PoolRet take the shared_ptr by value, so what they do to the pointer itself
    // touches only that copy. A script must drop its handle after either call: the builder may be
    // handed to another taker, and writing through the old handle would change that taker's text.
    // sbnum is bound by address, so scripts see its current value, unlike a Constant.
    BindClass<::StringHelper>(reg)
        .Static("PoolNew", static_cast<std::shared_ptr<StringBuilder> (*)()>(&StringHelper::PoolNew))
        .Static("PoolNew", static_cast<std::shared_ptr<StringBuilder> (*)(NullableText)>(&StringHelper::PoolNew))
        // The script keeps its handle; the builder is the pool's again.
        .Static(
            "PoolDel", +[](std::shared_ptr<StringBuilder> sb) { StringHelper::PoolDel(sb); })
        .Static(
            "PoolRet", +[](std::shared_ptr<StringBuilder> sb) { return StringHelper::PoolRet(sb); })
        .StaticField("sbnum", &StringHelper::sbnum)
        .Static<&StringHelper::IntToStr>("IntToStr")
        .Static<&StringHelper::UlongToStr>("UlongToStr")
        .Static<&StringHelper::FloatToStr>("FloatToStr");
}

void BindStringBuilders(Engine::ScriptRegistry& reg) {
    using B = ::StringBuilder;
    // Only the text form of Append is offered here, where StringFastBuilder also has forms for
    // integers, floats and booleans. ToString exists twice, for the whole text and for a part
    // given by two integers.
    BindClass<B>(reg)
        .Constructor<>()
        .Constructor<int32_t>()
        .Constructor<NullableText, int32_t>()
        .Property<&B::Length>("Length")
        .Property<&B::Capacity>("Capacity")
        .Method<&B::EnsureCapacity>("EnsureCapacity")
        .Method("Append", static_cast<B& (B::*)(NullableText)>(&B::Append))
        .Method("Remove", &Engine::WholeIntegers<&B::Remove>::Call)
        .Method<&B::Clear>("Clear")
        .Method("ToString", static_cast<std::string (B::*)() const>(&B::ToString))
        .Method("ToString",
                &Engine::WholeIntegers<static_cast<std::string (B::*)(int32_t, int32_t) const>(&B::ToString)>::Call)
        .Operator(
            "__tostring", +[](const B& b) { return b.ToString(); });

    using X = ::StringBuilderExtension;
    using SS = ::StringSlice;
    // The functions take the builder as their first argument, so scripts call them on the class:
    // CS.StringBuilderExtension.AppendFormatNoGC(sb, format, ...). The forms named after types
    // have fixed parameters; AppendFormatNoGC takes any number of trailing arguments. Overloads
    // that share a name, as those of ReplaceNoGC do, are told apart by the static_cast of each
    // line, and those with integer positions go through WholeIntegers; a new one should follow the
    // same pattern.
    BindClass<X>(reg)
        .Static(
            "AppendFormatNoGC",
            +[](B& sb, NullableText format, Engine::ScriptVarArgs rest) -> B& {
                // Has to be a named local: the span in the next line covers its args vector, which
                // in turn views its texts, and both must last until the append is done. Without
                // trailing arguments the span is empty.
                ScriptFormatArgs args(rest);
                return X::AppendFormatNoGC(sb, format, std::span<const Engine::Text::FormatArg>(args.args));
            })
        .Static<&X::AppendFormatNoGC_Int>("AppendFormatNoGC_Int")
        .Static<&X::AppendFormatNoGC_String>("AppendFormatNoGC_String")
        .Static<&X::AppendFormatNoGC_Int_Int>("AppendFormatNoGC_Int_Int")
        .Static<&X::AppendFormatNoGC_Int_String>("AppendFormatNoGC_Int_String")
        .Static<&X::AppendFormatNoGC_String_Int>("AppendFormatNoGC_String_Int")
        .Static<&X::AppendFormatNoGC_String_String>("AppendFormatNoGC_String_String")
        .Static(
            "AppendFormatNoGCStringSlice",
            +[](B& sb, NullableText format, std::optional<std::vector<SS>> lss) -> B& {
                // Keeps nil apart from an empty table: nil arrives as a null pointer, an empty
                // table as a pointer to an empty vector. The vector is this function's parameter,
                // so the pointer holds for the length of the call.
                return X::AppendFormatNoGCStringSlice(sb, format, lss ? &*lss : nullptr);
            })
        .Static<&X::AppendFormat3StringSlice>("AppendFormat3StringSlice")
        .Static<&X::AppendStringBuilderNoGC>("AppendStringBuilderNoGC")
        .Static("InsertNoGC", &Engine::WholeIntegers<static_cast<B& (*)(B&, char16_t, int32_t)>(&X::InsertNoGC)>::Call)
        .Static("InsertNoGC",
                &Engine::WholeIntegers<static_cast<B& (*)(B&, NullableText, int32_t, int32_t)>(&X::InsertNoGC)>::Call)
        .Static("InsertNoGC",
                &Engine::WholeIntegers<static_cast<B& (*)(B&, const B*, int32_t, int32_t)>(&X::InsertNoGC)>::Call)
        .Static("ReplaceNoGC", static_cast<B& (*)(B&, NullableText, NullableText)>(&X::ReplaceNoGC))
        .Static("ReplaceNoGC", static_cast<B& (*)(B&, NullableText, const SS&)>(&X::ReplaceNoGC))
        .Static("ReplaceNoGC", static_cast<B& (*)(B&, NullableText, const B*)>(&X::ReplaceNoGC))
        .Static("ReplaceNoGC",
                &Engine::WholeIntegers<static_cast<B& (*)(B&, NullableText, NullableText, int32_t, int32_t)>(
                    &X::ReplaceNoGC)>::Call)
        .Static("ReplaceNoGC", &Engine::WholeIntegers<static_cast<B& (*)(B&, NullableText, const B*, int32_t, int32_t)>(
                                   &X::ReplaceNoGC)>::Call)
        .Static("ReplaceNoGC", &Engine::WholeIntegers<static_cast<B& (*)(B&, const B*, NullableText, int32_t, int32_t)>(
                                   &X::ReplaceNoGC)>::Call)
        .Static(
            "IndexOf",
            &Engine::WholeIntegers<static_cast<int32_t (*)(const B&, NullableText, int32_t, bool)>(&X::IndexOf)>::Call)
        .Static("IndexOf",
                &Engine::WholeIntegers<static_cast<int32_t (*)(const B&, const B*, int32_t, bool)>(&X::IndexOf)>::Call)
        .Static("IndexOf",
                &Engine::WholeIntegers<static_cast<int32_t (*)(const B&, char16_t, int32_t, bool)>(&X::IndexOf)>::Call)
        .Static("LastIndexOf", static_cast<int32_t (*)(const B&, NullableText)>(&X::LastIndexOf))
        .Static("LastIndexOf", static_cast<int32_t (*)(const B&, char16_t)>(&X::LastIndexOf))
        .Static("SubStringBuilder", &Engine::WholeIntegers<&X::SubStringBuilder>::Call)
        .Constant("MaxBufferCharLen", X::MaxBufferCharLen);
}

}  // namespace

// The one function here with external linkage; the helpers above are local to the source. It binds
// the localisation, stream, codec and table manager classes itself, calls the three group
// functions, and ends with StringUtil and the AssetCategory names.
void BindData(Engine::ScriptRegistry& reg) {
    using LM = LocalizationManager;
    // The seven lookups share ScriptLookup and differ only in the method they name. The template
    // parameter has the exact type TextLookup, so a method with another signature is refused at
    // compile time. No constructor is bound, so scripts cannot make a LocalizationManager through
    // this binding.
    BindClass<LM>(reg)
        .Method("GetString", &ScriptLookup<&LM::GetString>)
        .Method("GetPlotString", &ScriptLookup<&LM::GetPlotString>)
        .Method("GetEventString", &ScriptLookup<&LM::GetEventString>)
        .Method("GetGuideString", &ScriptLookup<&LM::GetGuideString>)
        .Method("GetBattleString", &ScriptLookup<&LM::GetBattleString>)
        .Method("GetRoleString", &ScriptLookup<&LM::GetRoleString>)
        .Method("GetAllTypeString", &ScriptLookup<&LM::GetAllTypeString>);

    using S = MMO_MemoryStream;
    // Position is the only property given a setter; Length is changed through the SetLength
    // method. Lua integers are signed 64-bit, so a ReadULong value above 9223372036854775807 has
    // no equal Lua integer. WriteUTF8String is cast to its std::string_view form, which is the one
    // scripts get.
    BindClass<S>(reg)
        .Constructor<>()
        .Constructor<std::shared_ptr<std::vector<uint8_t>>>()
        .Property("Position", &S::Position, &S::SetPosition)
        .Property<&S::Length>("Length")
        .Property<&S::CanRead>("CanRead")
        .Property<&S::CanWrite>("CanWrite")
        .Method<&S::SetLength>("SetLength")
        .Method<&S::ToArray>("ToArray")
        .Method<&S::ReadByte>("ReadByte")
        .Method<&S::WriteByte>("WriteByte")
        .Method<&S::ReadShort>("ReadShort")
        .Method<&S::ReadUShort>("ReadUShort")
        .Method<&S::ReadInt>("ReadInt")
        .Method<&S::ReadUInt>("ReadUInt")
        .Method<&S::ReadLong>("ReadLong")
        .Method<&S::ReadULong>("ReadULong")
        .Method<&S::ReadFloat>("ReadFloat")
        .Method<&S::ReadDouble>("ReadDouble")
        .Method<&S::ReadBool>("ReadBool")
        .Method<&S::ReadUTF8String>("ReadUTF8String")
        .Method<&S::WriteShort>("WriteShort")
        .Method<&S::WriteUShort>("WriteUShort")
        .Method<&S::WriteInt>("WriteInt")
        .Method<&S::WriteUInt>("WriteUInt")
        .Method<&S::WriteLong>("WriteLong")
        .Method<&S::WriteULong>("WriteULong")
        .Method<&S::WriteFloat>("WriteFloat")
        .Method<&S::WriteDouble>("WriteDouble")
        .Method<&S::WriteBool>("WriteBool")
        .Method("WriteUTF8String", static_cast<void (S::*)(std::string_view)>(&S::WriteUTF8String))
        .Method<&S::Dispose>("Dispose");

    // Encrypt(byte[]) and Encrypt(string, string) differ by count; see ScriptRegistry.h for how
    // a Lua string picks between a byte array and a text of the same count.
    using X = XXTEAUtil;
    // Both Decrypt forms return an optional, so a script has to be ready for nil as well as for a
    // result; the Encrypt forms always return a value.
    BindClass<X>(reg)
        .Static("Encrypt", static_cast<std::vector<uint8_t> (*)(std::span<const uint8_t>)>(&X::Encrypt))
        .Static("Encrypt", static_cast<std::string (*)(std::string_view, std::string_view)>(&X::Encrypt))
        .Static("Decrypt", static_cast<std::optional<std::vector<uint8_t>> (*)(std::span<const uint8_t>)>(&X::Decrypt))
        .Static("Decrypt", static_cast<std::optional<std::string> (*)(std::string_view, std::string_view)>(&X::Decrypt))
        .Static<&X::Base64Encode>("Base64Encode")
        .Static<&X::Base64Decode>("Base64Decode")
        .Static<&X::RightMove>("RightMove");

    // Case matters in these names: DeCompressBytes has a capital C, DecompressString a small one.
    BindClass<ZlibHelper>(reg)
        .Static<&ZlibHelper::CompressBytes>("CompressBytes")
        .Static<&ZlibHelper::DeCompressBytes>("DeCompressBytes")
        .Static<&ZlibHelper::CompressString>("CompressString")
        .Static<&ZlibHelper::DecompressString>("DecompressString")
        .Static<&ZlibHelper::GetStringByGZIPData>("GetStringByGZIPData");

    // The first part of this class's bindings; its table models are added when BindTables runs
    // below.
    BindClass<DataTableManager>(reg)
        .Method<&DataTableManager::GetDataTableBuffer>("GetDataTableBuffer")
        .Field("TotalTableCount", &DataTableManager::TotalTableCount)
        .Field("CurrLoadTableCoint", &DataTableManager::CurrLoadTableCoint);

    BindClass<Crc16>(reg).Static<&Crc16::CalculateCrc16>("CalculateCrc16");

    BindUtilities(reg);
    BindStringBuilders(reg);
    BindTables(reg);

    // nil is the null text.
    BindClass<::StringUtil>(reg)
        .Static<&StringUtil::IsNullOrEmpty>("IsNullOrEmpty")
        .Static<&StringUtil::ToInt>("ToInt")
        .Static<&StringUtil::ToLong>("ToLong")
        .Static<&StringUtil::ToFloat>("ToFloat");

    // The enum is bound by hand, one Value call per name.
    auto cat = BindEnum<AssetCategory>(reg);
    // Each pair ties a script name to its enumerator. Nothing checks the list against the enum, so
    // an enumerator added to AssetCategory has no name in scripts until it gets a pair here. The
    // numeric values are taken from the enum and not repeated, so renumbering it needs no change.
    for (auto [name, v] : std::initializer_list<std::pair<const char*, AssetCategory>>{
             {"None", AssetCategory::None},
             {"LogViewer", AssetCategory::LogViewer},
             {"Audio", AssetCategory::Audio},
             {"CusShaders", AssetCategory::CusShaders},
             {"DataTable", AssetCategory::DataTable},
             {"EffectSources", AssetCategory::EffectSources},
             {"RoleEffectPrefab", AssetCategory::RoleEffectPrefab},
             {"UIEffectPrefab", AssetCategory::UIEffectPrefab},
             {"RolePrefab", AssetCategory::RolePrefab},
             {"RoleSources", AssetCategory::RoleSources},
             {"Scenes", AssetCategory::Scenes},
             {"UIFont", AssetCategory::UIFont},
             {"UIPrefab", AssetCategory::UIPrefab},
             {"UIimage", AssetCategory::UIimage},
             {"UIRes", AssetCategory::UIRes},
             {"xLuaScript", AssetCategory::xLuaScript},
             {"ItemPre", AssetCategory::ItemPre},
             {"CharacterPrefabs", AssetCategory::CharacterPrefabs}})
        cat.Value(name, v);
}

}  // namespace Quarn::Script
