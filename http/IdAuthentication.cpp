/*
 * Keeps a server's challenges and, for the Basic scheme, reads the realm and builds the
 * credentials text. The base class copies the challenge list; the Basic override then looks only
 * at the first challenge whose scheme is Basic. FindAuthenticationClass maps a scheme name to a
 * factory, and ChooseAuthenticationClass returns the factory of the first challenge that has one.
 */
#include "http/IdAuthentication.h"

#include "base/Text.h"
#include "http/Base64.h"

namespace {

// The scheme is the text up to the first space, or the whole challenge when it has no space.
std::string_view SchemeOf(std::string_view challenge) { return challenge.substr(0, challenge.find(' ')); }

std::unique_ptr<TIdAuthentication> MakeBasic() { return std::make_unique<TIdBasicAuthentication>(); }

}  // namespace

void TIdAuthentication::SetChallenges(const TIdHeaderList& challenges) { challenges_ = challenges; }

void TIdAuthentication::Reset() { challenges_.Clear(); }

void TIdBasicAuthentication::SetChallenges(const TIdHeaderList& challenges) {
  TIdAuthentication::SetChallenges(challenges);
  Realm.clear();
  for (const std::string& challenge : challenges.Lines()) {
    if (!SameText(SchemeOf(challenge), "Basic")) continue;
    const size_t space = challenge.find(' ');
    if (space == std::string::npos) return;
    const std::string_view params = std::string_view(challenge).substr(space + 1);
    size_t start = 0;
    while (start <= params.size()) {
      // Parameters are split only at a comma followed by a space; a pair not named realm is
      // skipped.
      const size_t end = params.find(", ", start);
      const std::string_view pair = params.substr(start, end == std::string_view::npos ? end : end - start);
      const size_t equals = pair.find('=');
      if (equals != std::string_view::npos && SameText(Trim(pair.substr(0, equals)), "realm")) {
        std::string_view value = pair.substr(equals + 1);
        // realm="x" gives x; an unquoted value is kept as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        Realm = value;
        return;
      }
      if (end == std::string_view::npos) break;
      start = end + 2;
    }
    return;
  }
}

void TIdBasicAuthentication::Reset() {
  TIdAuthentication::Reset();
  Realm.clear();
}

TIdAuthWhatsNext TIdBasicAuthentication::Next() const {
  // Without a user name the program is asked first; an empty password still leads to a request.
  return Username.empty() ? TIdAuthWhatsNext::AskTheProgram : TIdAuthWhatsNext::DoRequest;
}

std::string TIdBasicAuthentication::Authentication() const {
  // User "u" and password "p" give "Basic dTpw".
  return "Basic " + EncodeBase64(Username + ":" + Password);
}

TIdAuthenticationClass FindAuthenticationClass(std::string_view scheme) {
  return SameText(scheme, "Basic") ? &MakeBasic : nullptr;
}

TIdAuthenticationClass ChooseAuthenticationClass(const TIdHeaderList& challenges) {
  for (const std::string& challenge : challenges.Lines()) {
    if (TIdAuthenticationClass found = FindAuthenticationClass(SchemeOf(challenge))) return found;
  }
  return nullptr;
}
