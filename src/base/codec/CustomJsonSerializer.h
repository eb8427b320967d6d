#pragma once
// The JSON adapter of the token encoder, over RapidJSON. Output is compact (no white space),
// members in the order given.
//
//   CustomJsonSerializer json;
//   std::string header = json.Serialize({{"typ", "JWT"}, {"alg", "HS256"}});
//   auto doc = json.Deserialize<rapidjson::Document>(text);   // JsonException when malformed

#include "src/base/HostException.h"

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonException : public Quarn::HostException {
public:
    using Quarn::HostException::HostException;
};

class CustomJsonSerializer {
public:
    using Members = std::vector<std::pair<std::string, std::string>>;

    std::string Serialize(const rapidjson::Value& obj) const;
    // An object of text members.
    std::string Serialize(const Members& obj) const;

    // T is rapidjson::Document, or Members for an object whose members are all texts.
    template <class T>
    T Deserialize(std::string_view json) const;
};

template <>
rapidjson::Document CustomJsonSerializer::Deserialize<rapidjson::Document>(std::string_view json) const;
template <>
CustomJsonSerializer::Members CustomJsonSerializer::Deserialize<CustomJsonSerializer::Members>(
    std::string_view json) const;
