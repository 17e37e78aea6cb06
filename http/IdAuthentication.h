// Answers to an authentication challenge of a server or proxy: the base of
// the schemes and the one scheme the client registers, "Basic".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "http/IdHeaderList.h"

// What an authentication object wants done next.
enum class TIdAuthWhatsNext { AskTheProgram, DoRequest, Fail };

class TIdAuthentication {
 public:
  virtual ~TIdAuthentication() = default;
  TIdAuthentication(const TIdAuthentication&) = delete;
  TIdAuthentication& operator=(const TIdAuthentication&) = delete;

  // Takes the challenge values of a response ("WWW-Authenticate" or
  // "Proxy-Authenticate"), in order.
  virtual void SetChallenges(const TIdHeaderList& challenges);
  // Forgets the challenges taken.
  virtual void Reset();
  virtual TIdAuthWhatsNext Next() const = 0;
  // The value of the "Authorization" (or "Proxy-Authorization") line.
  virtual std::string Authentication() const = 0;

  std::string Username;
  std::string Password;

 protected:
  TIdAuthentication() = default;

  TIdHeaderList challenges_;
};

class TIdBasicAuthentication : public TIdAuthentication {
 public:
  TIdBasicAuthentication() = default;

  // Also reads the realm from the parameters of the first "Basic" challenge:
  // name=value pairs after the scheme, separated by ", ".
  void SetChallenges(const TIdHeaderList& challenges) override;
  void Reset() override;
  // Send the request when there is a user name, ask the program otherwise.
  TIdAuthWhatsNext Next() const override;
  // "Basic " and the Base64 of user name ":" password; "Basic Og==" when
  // both are empty.
  std::string Authentication() const override;

  std::string Realm;
};

// Makes an authentication object of one scheme.
using TIdAuthenticationClass = std::unique_ptr<TIdAuthentication> (*)();

// The registered scheme named `scheme` (without regard to case), or nullptr.
// "Basic" is the only one.
TIdAuthenticationClass FindAuthenticationClass(std::string_view scheme);

// The first challenge value whose scheme (its text up to the first space)
// is registered, or nullptr when none is.
TIdAuthenticationClass ChooseAuthenticationClass(const TIdHeaderList& challenges);
