// Ashvale - platform layer
#pragma once

#include <initializer_list>
#include <string>

namespace ashvale {

enum class Language { English, French };

/// One numbered text of the string table, in both languages (French may be null: English is used).
struct StringResource {
    int id;
    const char* english;
    const char* french;
};

/// The program's numbered, bilingual string table. Each subsystem adds its texts (a static
/// CStringTable::Registration in the file that also defines the subsystem's text accessor). Thread-safe.
class CStringTable {
public:
    static CStringTable& Instance();

    void Add(std::initializer_list<StringResource> texts);
    /// The text numbered id in the current language; "???" when the table has no such text.
    std::string Load(int id) const;
    /// The text numbered id in a given language; "???" when absent.
    std::string Load(int id, Language language) const;

    void SetLanguage(Language language);
    Language CurrentLanguage() const;

    struct Registration {
        Registration(std::initializer_list<StringResource> texts) { Instance().Add(texts); }
    };

private:
    CStringTable() = default;
};

/// Shorthand for CStringTable::Instance().Load(id).
std::string LoadString(int id);

/// The user-interface language for a locale name ("fr_CA.UTF-8", "fr-CA", "en_US"): French when its
/// first two characters are "fr" in any letter case, otherwise English.
Language LanguageForLocaleName(const std::string& localeName);
/// The language of this process's locale: LC_ALL, else LC_MESSAGES, else LANG (English when none).
Language LanguageFromEnvironment();

}  // namespace ashvale
