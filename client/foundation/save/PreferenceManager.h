#pragma once
#include <string>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/SimpleTypeName.h"
#include "client/foundation/core/Singleton.h"
#include "client/foundation/save/EncryptManager.h"
#include "engine/core/Log.h"
#include "platform/RecordMapping.h"

// The client's layer over the engine's preference store. Keys are texts, the
// names of enumeration values (the same entry as the text key of that name),
// or a record type's simple name. Whole records are stored as JSON. Nothing
// is kept in memory and nothing is flushed here: the engine writes the store.
class PreferenceManager : public SingletonObject<PreferenceManager> {
public:
    using kTYPE = EncryptManager::kTYPE;

    void SaveString(const std::string& key, const std::string& value);
    std::string LoadString(const std::string& key, const std::string& defaultValue) const;
    void SaveInt(const std::string& key, int value);
    int LoadInt(const std::string& key, int defaultValue) const;
    bool HasKey(const std::string& key) const;

    // Stores the text, encoded when asked.
    void Save(const std::string& key, const std::string& json, kTYPE encryptType = kTYPE::None);
    // The stored text, decoded when asked; "{}" when the key is absent or
    // empty, and when a text to decode is not Base64 (reported, left stored).
    std::string Load(const std::string& key, kTYPE encryptType = kTYPE::None) const;

    template <NamedEnum E>
    void SaveString(E key, const std::string& value) { SaveString(EnumToString(key), value); }
    template <NamedEnum E>
    std::string LoadString(E key, const std::string& defaultValue) const { return LoadString(EnumToString(key), defaultValue); }
    template <NamedEnum E>
    void SaveInt(E key, int value) { SaveInt(EnumToString(key), value); }
    template <NamedEnum E>
    int LoadInt(E key, int defaultValue) const { return LoadInt(EnumToString(key), defaultValue); }
    template <NamedEnum E>
    bool HasKey(E key) const { return HasKey(EnumToString(key)); }
    template <NamedEnum E>
    void Save(E key, const std::string& json, kTYPE encryptType = kTYPE::None) { Save(EnumToString(key), json, encryptType); }
    template <NamedEnum E>
    std::string Load(E key, kTYPE encryptType = kTYPE::None) const { return Load(EnumToString(key), encryptType); }

    // Whether a record of type T is stored (under T's simple name).
    template <platform::MappedRecord T>
    bool HasKey() const { return HasKey(GetSimpleTypeName<T>()); }

    template <platform::MappedRecord T>
    void Save(const T& record, kTYPE encryptType = kTYPE::None) {
        Save(GetSimpleTypeName<T>(), platform::ToJSONText(record), encryptType);
    }

    // A new record read from the stored JSON; a default record when nothing is
    // stored, or (reported) when the text cannot be decoded or read.
    template <platform::MappedRecord T>
    T Load(kTYPE encryptType = kTYPE::None) const {
        const std::string key = GetSimpleTypeName<T>();
        T record{};
        std::string text = LoadString(key, "");
        if (text.empty()) return record;
        if (!Decode(key, text, encryptType)) return record;
        std::string error;
        if (!platform::FromJSONText(text, record, &error)) {
            engine::Log::Error("the saved " + key + " could not be read: " + error);
            return T{};
        }
        return record;
    }

private:
    // Decodes `text` in place when asked; false (reported) when it is not Base64.
    static bool Decode(const std::string& key, std::string& text, kTYPE encryptType);
};
