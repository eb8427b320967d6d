// tablebuilder: turns readable table sources (JSON) into the binary table files and the table
// blob "TableMangaers.bytes" that the data-table manager reads.
//
//   tablebuilder --out <DataTable folder> <source.json | folder of *.json> ...
//
// Two kinds of source (see README.md beside this file):
//   {"table": "Sys_Scene", "blob": true, "columns": [["Id","int"], ["SceneName","str"], ...],
//    "rows": [[1, "Launch"], ...]}
//   {"text": "Localization", "languages": {"Chinese": [[1, "..."], ...], "English": [...]}}
// A data table is written to <out>/<table>.bytes, or into the blob when "blob" is true. A text
// table is written once per language, to <out>/<text>/<language>.bytes.
// Any mistake in a source stops the build with a message naming the file, row and column.

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/base/stream/MMO_MemoryStream.h"
#include "tools/cli/CommandLine.h"

namespace fs = std::filesystem;

namespace {

// Compiles JSON table sources into binary tables, each in a file of its own or as a record in one
// shared blob. main expands the arguments into a list of sources and runs BuildSource on each,
// which picks the data or text builder; both check and serialize cells through WriteCell and hand
// the finished body to EmitTable. Blob records gather in memory across all sources and are written
// once, at the end. Errors are thrown as exceptions up to main, so the first one ends the build.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Shared by all sources of one run. The stream holds the records back to back without a count in
// front; the count here only decides whether the blob is written and goes into the summary.
struct Blob {
    MMO_MemoryStream ms;
    int records = 0;
};

// Being noreturn, it lets callers go on after a failed check as if the check held.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw BuildError(where + ": " + what);
}

// Checks the range before the caller narrows the value, so a cast never drops bits silently: 70000
// in a short column is an error, not 4464. A number written as 1.0 is refused too, since the
// parser holds it as a double.
int64_t IntegerIn(const rapidjson::Value& v, int64_t lo, int64_t hi, const std::string& where) {
    if (!v.IsInt64()) Fail(where, "expected an integer");
    const int64_t x = v.GetInt64();
    if (x < lo || x > hi) Fail(where, "integer " + std::to_string(x) + " out of range");
    return x;
}

// Appends one cell with no type tag or column name, so a reader has to know the column types. A
// new type needs a branch here; the last one rejects unknown names, but only when a cell is
// written, so a table without rows does not reveal them.
void WriteCell(MMO_MemoryStream& ms, const std::string& type, const rapidjson::Value& v, const std::string& where) {
    if (type == "int") {
        ms.WriteInt(static_cast<int32_t>(IntegerIn(v, INT32_MIN, INT32_MAX, where)));
    } else if (type == "uint") {
        ms.WriteUInt(static_cast<uint32_t>(IntegerIn(v, 0, UINT32_MAX, where)));
    } else if (type == "short") {
        ms.WriteShort(static_cast<int16_t>(IntegerIn(v, INT16_MIN, INT16_MAX, where)));
    } else if (type == "ushort") {
        ms.WriteUShort(static_cast<uint16_t>(IntegerIn(v, 0, UINT16_MAX, where)));
    } else if (type == "long") {
        ms.WriteLong(IntegerIn(v, INT64_MIN, INT64_MAX, where));
    } else if (type == "byte") {
        ms.WriteByte(static_cast<uint8_t>(IntegerIn(v, 0, 255, where)));
    } else if (type == "bool") {
        if (!v.IsBool()) Fail(where, "expected true or false");
        ms.WriteBool(v.GetBool());
    } else if (type == "float" || type == "double") {
        // Whole numbers pass as well, so 3 in a float column is stored as 3.0.
        if (!v.IsNumber()) Fail(where, "expected a number");
        type == "float" ? ms.WriteFloat(static_cast<float>(v.GetDouble())) : ms.WriteDouble(v.GetDouble());
    } else if (type == "str") {
        if (!v.IsString()) Fail(where, "expected a text");
        // Taking the length from the parser keeps text after an embedded NUL character.
        const std::string_view s(v.GetString(), v.GetStringLength());
        // The limit counts bytes, not characters: 30000 characters of three bytes each make 90000
        // and are refused.
        if (s.size() > 65535) Fail(where, "text longer than 65535 UTF-8 bytes");
        ms.WriteUTF8String(s);
    } else {
        Fail(where, "unknown column type '" + type + "'");
    }
}

void WriteFile(const fs::path& path, std::span<const uint8_t> bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw BuildError("cannot write " + path.string());
}

// The name becomes part of an output path, so it must not lead out of the output folder.
// "Localization/English" passes, while "../x", "a//b" and "/x" fail. Backslashes are refused
// because they separate folders on Windows.
bool SafeTableName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    std::stringstream parts(name);
    for (std::string part; std::getline(parts, part, '/');)
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// A blob record is the name's length, the name's bytes, the body's length and the body:
// "Sys_Scene" starts with 9 and nine bytes. The name is checked for both destinations.
void EmitTable(const std::string& name, bool inBlob, std::span<const uint8_t> body, const fs::path& out, Blob& blob,
               const std::string& where) {
    if (!SafeTableName(name)) Fail(where, "table name '" + name + "' is not a plain relative name");
    if (inBlob) {
        // Lengths are stored as signed 32-bit values, so a larger body could not be described by
        // the cast below.
        if (body.size() > static_cast<size_t>(INT32_MAX)) Fail(where, "table too large for the blob");
        blob.ms.WriteInt(static_cast<int32_t>(name.size()));
        blob.ms.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(name.data()), name.size()), 0,
                      static_cast<int32_t>(name.size()));
        blob.ms.WriteInt(static_cast<int32_t>(body.size()));
        blob.ms.Write(body, 0, static_cast<int32_t>(body.size()));
        ++blob.records;
    } else {
        WriteFile(out / (name + ".bytes"), body);
    }
}

// The body is the row count, the column count, then the cells row by row. One row [1, "Launch"]
// under two columns gives 1, 2, 1, "Launch". Column names are not stored; they serve the Id check
// and the error messages.
void BuildDataTable(const rapidjson::Value& doc, const std::string& file, const fs::path& out, Blob& blob) {
    const std::string name = doc["table"].IsString() ? doc["table"].GetString() : "";
    // A missing "blob", or one that is not a boolean, means a file of its own.
    const bool inBlob = doc.HasMember("blob") && doc["blob"].IsBool() && doc["blob"].GetBool();
    if (!doc.HasMember("columns") || !doc["columns"].IsArray()) Fail(file, "\"columns\" must be a list");
    if (!doc.HasMember("rows") || !doc["rows"].IsArray()) Fail(file, "\"rows\" must be a list");
    std::vector<std::string> types, names;
    for (const auto& c : doc["columns"].GetArray()) {
        if (!c.IsArray() || c.Size() != 2 || !c[0].IsString() || !c[1].IsString())
            Fail(file, "each column is [\"name\", \"type\"]");
        names.emplace_back(c[0].GetString());
        types.emplace_back(c[1].GetString());
    }
    // The emptiness test comes first because the others read element 0.
    if (types.empty() || names[0] != "Id" || types[0] != "int")
        Fail(file, "the first column must be [\"Id\", \"int\"]");
    MMO_MemoryStream body;
    const auto& rows = doc["rows"];
    body.WriteInt(static_cast<int32_t>(rows.Size()));
    body.WriteInt(static_cast<int32_t>(types.size()));
    for (rapidjson::SizeType r = 0; r < rows.Size(); ++r) {
        const auto& row = rows[r];
        const std::string at = file + ": row " + std::to_string(r + 1);
        // Cells carry no markers, so a short or long row would shift every cell after it for the
        // reader.
        if (!row.IsArray() || row.Size() != types.size())
            Fail(at, "expected " + std::to_string(types.size()) + " cells");
        for (size_t c = 0; c < types.size(); ++c)
            WriteCell(body, types[c], row[static_cast<rapidjson::SizeType>(c)], at + ", column " + names[c]);
    }
    EmitTable(name, inBlob, body.Bytes(), out, blob, file);
}

// Each language becomes a separate two-column table, int key and text, in the same layout as a
// data table. The blob is passed on only because EmitTable takes one; text tables always go to
// files.
void BuildTextTable(const rapidjson::Value& doc, const std::string& file, const fs::path& out, Blob& blob) {
    const std::string name = doc["text"].IsString() ? doc["text"].GetString() : "";
    if (!doc.HasMember("languages") || !doc["languages"].IsObject()) Fail(file, "\"languages\" must be an object");
    for (const auto& lang : doc["languages"].GetObject()) {
        const std::string language = lang.name.GetString();
        const std::string at = file + ": " + language;
        if (!lang.value.IsArray()) Fail(at, "expected a list of [key, \"text\"]");
        MMO_MemoryStream body;
        body.WriteInt(static_cast<int32_t>(lang.value.Size()));
        // The column count, matching the two WriteCell calls per row.
        body.WriteInt(2);
        for (rapidjson::SizeType r = 0; r < lang.value.Size(); ++r) {
            const auto& row = lang.value[r];
            const std::string rowAt = at + ": row " + std::to_string(r + 1);
            if (!row.IsArray() || row.Size() != 2) Fail(rowAt, "expected [key, \"text\"]");
            WriteCell(body, "int", row[0], rowAt + ", key");
            WriteCell(body, "str", row[1], rowAt + ", text");
        }
        EmitTable(name + "/" + language, false, body.Bytes(), out, blob, at);
    }
}

void BuildSource(const fs::path& path, const fs::path& out, Blob& blob) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BuildError("cannot read " + path.string());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    const std::string file = path.string();
    if (doc.HasParseError())
        Fail(file, std::string("JSON error at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                       rapidjson::GetParseError_En(doc.GetParseError()));
    // HasMember may only be called on an object, so this has to come before the choice below. A
    // source with both "table" and "text" is built as a data table.
    if (!doc.IsObject()) Fail(file, "expected an object");
    if (doc.HasMember("table"))
        BuildDataTable(doc, file, out, blob);
    else if (doc.HasMember("text"))
        BuildTextTable(doc, file, out, blob);
    else
        Fail(file, "expected \"table\" or \"text\"");
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    std::vector<std::string> inputs;
    CLI::App app("Builds data tables and text tables from their JSON sources.", "tablebuilder");
    app.add_option("--out", out, "the DataTable folder to write")->required();
    app.add_option("sources", inputs, "source .json files, or folders of them")->required();
    if (int rc = Cli::Parse(app, argc, argv)) return rc < 0 ? 0 : rc;
    std::vector<fs::path> sources;
    for (const auto& arg : inputs) {
        if (fs::is_directory(arg)) {
            std::vector<fs::path> found;
            for (const auto& e : fs::directory_iterator(arg))
                if (e.path().extension() == ".json") found.push_back(e.path());
            // Directory iteration has no specified order; sorting keeps the order of blob records
            // the same from run to run. Subfolders are not searched.
            std::sort(found.begin(), found.end());
            sources.insert(sources.end(), found.begin(), found.end());
        } else {
            sources.emplace_back(arg);
        }
    }
    try {
        Blob blob;
        for (const auto& s : sources) BuildSource(s, out, blob);
        // Written only after every source succeeded, so a mistake leaves an existing blob
        // untouched, though separate files from earlier sources are already replaced. With no blob
        // tables, nothing is written here.
        if (blob.records > 0) WriteFile(out / "TableMangaers.bytes", blob.ms.Bytes());
        std::cout << "tablebuilder: " << sources.size() << " sources, " << blob.records << " tables in the blob\n";
    } catch (const std::exception& e) {
        std::cerr << "tablebuilder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
