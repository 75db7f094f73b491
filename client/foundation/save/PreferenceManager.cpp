/*
 * Passes texts and numbers straight to the engine's preference store, and adds an optional Base64
 * step for whole JSON records. Load and the record template share Decode, so both treat a text
 * that is not Base64 alike.
 */
#include "client/foundation/save/PreferenceManager.h"

#include "engine/core/Preferences.h"

void PreferenceManager::SaveString(const std::string& key, const std::string& value) {
    engine::Preferences::SetString(key, value);
}

std::string PreferenceManager::LoadString(const std::string& key, const std::string& defaultValue) const {
    return engine::Preferences::GetString(key, defaultValue);
}

void PreferenceManager::SaveInt(const std::string& key, int value) { engine::Preferences::SetInt(key, value); }

int PreferenceManager::LoadInt(const std::string& key, int defaultValue) const {
    return engine::Preferences::GetInt(key, defaultValue);
}

bool PreferenceManager::HasKey(const std::string& key) const { return engine::Preferences::HasKey(key); }

void PreferenceManager::Save(const std::string& key, const std::string& json, kTYPE encryptType) {
    SaveString(key, encryptType == kTYPE::Base64 ? EncryptManager::EncryptBase64(json) : json);
}

std::string PreferenceManager::Load(const std::string& key, kTYPE encryptType) const {
    std::string text = LoadString(key, "");
    // An empty stored text counts as nothing stored, so HasKey can be true here. "{}" still gives
    // the caller a JSON object to parse.
    if (text.empty()) return "{}";
    if (!Decode(key, text, encryptType)) return "{}";
    return text;
}

// The store does not note how a text was written, so the reader must pass the encryptType it was
// saved with; with None, a Base64 text comes back still encoded.
bool PreferenceManager::Decode(const std::string& key, std::string& text, kTYPE encryptType) {
    if (encryptType != kTYPE::Base64) return true;
    auto decoded = EncryptManager::DecryptBase64(text);
    if (!decoded) {
        engine::Log::Error("the saved " + key + " is not Base64; left as stored");
        return false;
    }
    text = std::move(*decoded);
    return true;
}
