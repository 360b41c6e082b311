// The offline messaging service, the recording one, and which one the running game has.
#include "engine/Messaging.h"

#include "engine/Runtime.h"

namespace engine {
namespace {

// Picks the messaging service for the running game and supplies two of them. Messaging::Use stores
// a service with the current runtime's id, and Service returns it only while that id still
// matches, else the offline one. The offline service answers checks by comparing frame numbers;
// the recording one answers at once or holds its checks until Answer.
std::uint64_t CurrentFrame() { return Runtime::HasCurrent() ? Runtime::Current().FrameNumber() : 0; }

// Nothing is sent off the machine: no token, no messages, no analytics.
class OfflineMessaging final : public MessagingService {
 public:
  // Answers from the frame after the one it was asked in, as a real service answers later.
  class Check final : public DependencyCheck {
   public:
    explicit Check(std::uint64_t askedIn) : askedIn_(askedIn) {}
    std::optional<DependencyStatus> Result() const override {
      // Asked in frame 7, the check stays open through frame 7 and answers from frame 8. With no
      // runtime the frame reads 0, so it stays open.
      if (CurrentFrame() <= askedIn_) return std::nullopt;
      return DependencyStatus::ServiceUnavailable;
    }

   private:
    std::uint64_t askedIn_;
  };

  std::shared_ptr<const DependencyCheck> CheckAndFixDependencies() override {
    return std::make_shared<Check>(CurrentFrame());
  }
  void SetAnalyticsCollectionEnabled(bool) override {}
  void SubscribeTokenReceived(TokenHandler) override {}
  void SubscribeMessageReceived(MessageHandler) override {}
};

// The service is not owned. Runtime 0 stands for no current runtime, matching CurrentId.
struct Installed {
  std::uint64_t runtime = 0;
  MessagingService* service = nullptr;
};
Installed gInstalled;
OfflineMessaging gOffline;

std::uint64_t CurrentId() { return Runtime::HasCurrent() ? Runtime::Current().Id() : 0; }

}  // namespace

std::string ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::ServiceUnavailable: return "ServiceUnavailable";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

struct RecordingMessaging::Check final : DependencyCheck {
  std::optional<DependencyStatus> result;
  std::optional<DependencyStatus> Result() const override { return result; }
};

std::shared_ptr<const DependencyCheck> RecordingMessaging::CheckAndFixDependencies() {
  ++checks;
  auto check = std::make_shared<Check>();
  check->result = answer;
  // The caller and waiting_ share this check, so a later Answer shows up in the caller's Result.
  if (!answer) waiting_.push_back(check);
  return check;
}

void RecordingMessaging::Answer(DependencyStatus status) {
  // Checks answered earlier are not in the list and keep their status. `answer` is untouched, so
  // if it is nullopt new checks wait again.
  for (auto& check : waiting_) check->result = status;
  waiting_.clear();
}

void RecordingMessaging::DeliverToken(const std::string& token) {
  for (auto& handler : tokenHandlers) handler(token);
}

void RecordingMessaging::DeliverMessage(const PushMessage& message) {
  for (auto& handler : messageHandlers) handler(message);
}

MessagingService& Messaging::Service() {
  // A service installed under runtime 3 is ignored under runtime 4 without its pointer being
  // followed, as it may be gone by then.
  if (gInstalled.service && gInstalled.runtime == CurrentId()) return *gInstalled.service;
  return gOffline;
}

// There is one slot: a new call replaces the former service, whichever runtime it was for.
void Messaging::Use(MessagingService* service) { gInstalled = {CurrentId(), service}; }

}  // namespace engine
