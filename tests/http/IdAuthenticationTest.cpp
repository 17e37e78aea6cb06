// Basic authentication and the choice of a scheme from a challenge.
#include <gtest/gtest.h>

#include "http/Base64.h"
#include "http/IdAuthentication.h"

namespace {

// The rows cover each length mod 3. One leftover byte gives two pad signs, two leftover bytes give
// one, and a whole group gives none: "fo" gives "Zm8=" and "foo" gives "Zm9v". The three-byte row
// checks bytes with the top bit set.
TEST(EncodeBase64, PadsToWholeGroups) {
  struct Row {
    const char* bytes;
    const char* expected;
  };
  const Row rows[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"},
                      {":", "Og=="}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    EXPECT_EQ(EncodeBase64(row.bytes), row.expected);
  }
}

TEST(TIdBasicAuthentication, EncodesUserAndPassword) {
  TIdBasicAuthentication basic;
  // With no name and no password set, the encoded pair is only the colon, so the header is "Basic
  // Og==", the same as the ":" row above. Next then asks the program for credentials.
  EXPECT_EQ(basic.Authentication(), "Basic Og==");
  EXPECT_EQ(basic.Next(), TIdAuthWhatsNext::AskTheProgram);
  basic.Username = "Aladdin";
  basic.Password = "open sesame";
  EXPECT_EQ(basic.Authentication(), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  // Once both are set, Next says the request can go ahead.
  EXPECT_EQ(basic.Next(), TIdAuthWhatsNext::DoRequest);
}

TEST(TIdBasicAuthentication, ReadsTheRealmOfTheBasicChallenge) {
  TIdHeaderList challenges;
  challenges.Add("Digest realm=\"other\", nonce=\"n\"");
  // The scheme name matches regardless of case and the Digest challenge is skipped, so the realm
  // comes from the second line.
  challenges.Add("basic charset=\"UTF-8\", realm=\"Kestrane\"");
  TIdBasicAuthentication basic;
  basic.SetChallenges(challenges);
  EXPECT_EQ(basic.Realm, "Kestrane");
  basic.Reset();
  EXPECT_EQ(basic.Realm, "");
}

TEST(ChooseAuthenticationClass, TakesTheFirstRegisteredScheme) {
  TIdHeaderList challenges;
  challenges.Add("Negotiate");
  challenges.Add("NTLM");
  // No class is found for Negotiate or NTLM, so the result stays null until the upper-case BASIC
  // challenge is added, which does match.
  EXPECT_EQ(ChooseAuthenticationClass(challenges), nullptr);
  challenges.Add("BASIC realm=\"x\"");
  const TIdAuthenticationClass chosen = ChooseAuthenticationClass(challenges);
  ASSERT_NE(chosen, nullptr);
  const std::unique_ptr<TIdAuthentication> made = chosen();
  EXPECT_NE(dynamic_cast<TIdBasicAuthentication*>(made.get()), nullptr);
  // Only the whole scheme name matches; a longer word that begins with Basic finds nothing.
  EXPECT_EQ(FindAuthenticationClass("Basicx"), nullptr);
}

}  // namespace
