#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/DecimalText.h"
#include "engine/core/Json.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Unicode.h"
#include "engine/gfx/Color.h"

// Stored form of the game's records. Each record specialises JsonForm right after its declaration,
// listing its stored members in declaration order:
//
//   template <> struct JsonForm<FailedLevel> {
//     static constexpr auto members = std::make_tuple(Member("orderNumber", &FailedLevel::orderNumber), ...);
//   };
//
// Reading starts from a default-constructed record (or from JsonForm<R>::Blank() when the form
// declares one), so a missing member keeps that value. A record that offers AfterLoad() has it called
// once its members are read, nested records first.
//
// ReadLenient is for files the player's progress lives in, where losing everything for one bad
// value is worse than losing that value.
namespace game {

using Json = engine::Json;

template <class Record>
struct JsonForm {};

template <class Record, class Field>
struct JsonMember {
  const char* name;
  Field Record::*field;
};

template <class Record, class Field>
constexpr JsonMember<Record, Field> Member(const char* name, Field Record::*field) {
  return {name, field};
}

template <class Record>
concept StoredRecord = requires { JsonForm<Record>::members; };

class JsonCodec {
 public:
  template <class T>
  static Json Write(const T& value) {
    if constexpr (StoredRecord<T>) {
      Json object = Json::object();
      std::apply([&](const auto&... member) { ((object[member.name] = Write(value.*(member.field))), ...); },
                 JsonForm<T>::members);
      return object;
    } else if constexpr (IsVector<T>::value) {
      Json array = Json::array();
      for (const auto& element : value) array.push_back(Write(element));
      return array;
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::ShortestDouble(value);
    } else if constexpr (std::is_same_v<T, char32_t>) {
      return engine::unicode::Encode(value);
    } else if constexpr (std::is_same_v<T, engine::gfx::Color>) {
      return Json{{"r", engine::ShortestDouble(value.r)}, {"g", engine::ShortestDouble(value.g)},
                  {"b", engine::ShortestDouble(value.b)}, {"a", engine::ShortestDouble(value.a)}};
    } else {
      return Json(value);
    }
  }

  // Throws nlohmann::json::exception when the text has the wrong shape. A number beyond the range of
  // an integer or enumeration field reads as the nearest bound.
  template <class T>
  static void Read(const Json& json, T& out) {
    if constexpr (StoredRecord<T>) {
      RequireObject(json);
      out = Blank<T>();
      std::apply([&](const auto&... member) { (ReadMember(json, member.name, out.*(member.field)), ...); },
                 JsonForm<T>::members);
      if constexpr (requires { out.AfterLoad(); }) out.AfterLoad();
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) {
        throw Json::type_error::create(302, std::string("type must be array, but is ") + json.type_name(), &json);
      }
      T elements;
      elements.reserve(json.size());
      for (const auto& item : json) Read(item, elements.emplace_back());
      out = std::move(elements);
    } else if constexpr (std::is_same_v<T, char32_t>) {
      const std::u32string letters = engine::unicode::Decode(json.get<std::string>());
      if (letters.size() != 1) {
        throw Json::type_error::create(302, "a letter must be a text of one character", &json);
      }
      out = letters.front();
    } else if constexpr (std::is_same_v<T, engine::gfx::Color>) {
      RequireObject(json);
      out = engine::gfx::Color{};
      ReadMember(json, "r", out.r);
      ReadMember(json, "g", out.g);
      ReadMember(json, "b", out.b);
      ReadMember(json, "a", out.a);
    } else if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>)) {
      if (json.is_number()) {
        out = static_cast<T>(engine::json::SaturatedInteger<IntegerOf<T>>(json));
      } else {
        json.get_to(out);
      }
    } else {
      json.get_to(out);
    }
  }

  template <class T>
  static T Read(const Json& json) {
    T value{};
    Read(json, value);
    return value;
  }

  // Tells where a value of the wrong type was found, as "levelsInfo[2].currentLevel".
  using FlawReport = std::function<void(const std::string& where)>;

  // Reads what can be read: a member of the wrong type keeps the value `out` gives it (nested records
  // start from their blank), a list element of the wrong type is left out, each reported to `flaw`.
  // An integer beyond the range of its field reads as the nearest bound. Throws
  // nlohmann::json::exception only when `json` is not an object.
  template <StoredRecord T>
  static void ReadLenient(const Json& json, T& out, const FlawReport& flaw) {
    RequireObject(json);
    ReadLenientMembers(json, out, "", flaw);
  }

 private:
  // The integer an integer or enumeration field is stored as.
  template <class T>
  using IntegerOf = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

  template <class T>
  struct IsVector : std::false_type {};
  template <class T>
  struct IsVector<std::vector<T>> : std::true_type {};

  template <class T>
  static T Blank() {
    if constexpr (requires { JsonForm<T>::Blank(); }) {
      return JsonForm<T>::Blank();
    } else {
      return T{};
    }
  }

  template <class T>
  static void ReadMember(const Json& object, const char* name, T& field) {
    const auto found = object.find(name);
    if (found != object.end() && !found->is_null()) Read(*found, field);
  }

  template <class T>
  static void ReadLenientMembers(const Json& json, T& record, const std::string& where, const FlawReport& flaw) {
    std::apply(
        [&](const auto&... member) { (LenientMember(json, member.name, record.*(member.field), where, flaw), ...); },
        JsonForm<T>::members);
    if constexpr (requires { record.AfterLoad(); }) record.AfterLoad();
  }

  template <class T>
  static void LenientMember(const Json& object, const char* name, T& field, const std::string& where,
                            const FlawReport& flaw) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return;
    const std::string at = where.empty() ? std::string(name) : where + "." + name;
    if (!ReadLenientValue(*found, field, at, flaw)) flaw(at);
  }

  // False, leaving `out` as it was, when `json` has the wrong type for T.
  template <class T>
  static bool ReadLenientValue(const Json& json, T& out, const std::string& where, const FlawReport& flaw) {
    if constexpr (StoredRecord<T>) {
      if (!json.is_object()) return false;
      T record = Blank<T>();
      ReadLenientMembers(json, record, where, flaw);
      out = std::move(record);
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) return false;
      T elements;
      elements.reserve(json.size());
      for (size_t i = 0; i < json.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        auto element = Blank<typename T::value_type>();
        if (ReadLenientValue(json[i], element, at, flaw)) {
          elements.push_back(std::move(element));
        } else {
          flaw(at);
        }
      }
      out = std::move(elements);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) return false;
      out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char32_t>) {
      if (!json.is_number()) return false;
      out = engine::json::SaturatedInteger<T>(json);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!json.is_string()) return false;
      out = json.get<std::string>();
    } else {
      try {
        Read(json, out);
      } catch (const Json::exception&) {
        return false;
      }
    }
    return true;
  }

  static void RequireObject(const Json& json) {
    if (!json.is_object()) {
      throw Json::type_error::create(302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
  }
};

// Hooks for nlohmann::json, so records convert with Json(record) and json.get<Record>().
template <StoredRecord Record>
void to_json(Json& json, const Record& record) {
  json = JsonCodec::Write(record);
}

template <StoredRecord Record>
void from_json(const Json& json, Record& record) {
  JsonCodec::Read(json, record);
}

}  // namespace game
