// Ashvale - platform layer
#include "platform/StringTable.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace ashvale {

namespace {

// Stores texts by number and returns them in the chosen language. The data lives outside
// CStringTable, which has no members of its own: Add locks the table exclusively, Load shares the
// lock, and the language is a separate atomic. Entries keep pointers, so the texts added must
// outlive the table, while Load returns its own copy.
struct Texts {
    std::shared_mutex mutex;
    std::unordered_map<int, StringResource> byId;
};

// Built on first use, so a static Registration in another source file can add texts whatever the
// order of static initialization.
Texts& Table() {
    static Texts texts;
    return texts;
}

std::atomic<Language> g_language{Language::English};

}  // namespace

CStringTable& CStringTable::Instance() {
    static CStringTable table;
    return table;
}

void CStringTable::Add(std::initializer_list<StringResource> texts) {
    Texts& table = Table();
    std::unique_lock lock(table.mutex);
    // A number added again replaces the earlier text.
    for (const StringResource& t : texts) table.byId[t.id] = t;
}

std::string CStringTable::Load(int id) const {
    return Load(id, CurrentLanguage());
}

std::string CStringTable::Load(int id, Language language) const {
    Texts& table = Table();
    std::shared_lock lock(table.mutex);
    auto it = table.byId.find(id);
    if (it == table.byId.end()) return "???";
    const StringResource& t = it->second;
    if (language == Language::French && t.french) return t.french;
    return t.english ? t.english : "???";
}

void CStringTable::SetLanguage(Language language) {
    g_language = language;
}

Language CStringTable::CurrentLanguage() const {
    return g_language;
}

std::string LoadString(int id) {
    return CStringTable::Instance().Load(id);
}

Language LanguageForLocaleName(const std::string& localeName) {
    // The casts keep negative char values out of std::tolower, which does not accept them. A name
    // such as "C" is too short and gives English.
    if (localeName.size() >= 2 && std::tolower(static_cast<unsigned char>(localeName[0])) == 'f' &&
        std::tolower(static_cast<unsigned char>(localeName[1])) == 'r')
        return Language::French;
    return Language::English;
}

Language LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value) return LanguageForLocaleName(value);
    }
    return Language::English;
}

}  // namespace ashvale
