// The push-messaging and analytics service, and which one the running game has. A desktop has none: without an
// installed service the game gets an offline one that answers its check, on a later frame, with
// ServiceUnavailable, never collects analytics and never delivers anything.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class DependencyStatus {
  Available,
  ServiceUnavailable,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableUpdateRequired,
  UnavailableOther,
};

// "Available", "ServiceUnavailable", ...
std::string ToString(DependencyStatus status);

// A check that completes later; poll it once a frame.
class DependencyCheck {
 public:
  virtual ~DependencyCheck() = default;
  virtual std::optional<DependencyStatus> Result() const = 0;
};

struct PushMessage {
  std::string from;
  std::string body;
};

class MessagingService {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  virtual ~MessagingService() = default;
  // Checks and, where it can, fixes what the service needs on the device.
  virtual std::shared_ptr<const DependencyCheck> CheckAndFixDependencies() = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  // Subscriptions last as long as the service.
  virtual void SubscribeTokenReceived(TokenHandler handler) = 0;
  virtual void SubscribeMessageReceived(MessageHandler handler) = 0;
};

// For tests: checks answer with `answer` at once (nullopt: they wait for Answer), and the test delivers tokens
// and messages to whoever subscribed.
class RecordingMessaging final : public MessagingService {
 public:
  std::optional<DependencyStatus> answer = DependencyStatus::Available;
  int checks = 0;
  bool analyticsEnabled = false;
  std::vector<TokenHandler> tokenHandlers;
  std::vector<MessageHandler> messageHandlers;

  // Answers every waiting check.
  void Answer(DependencyStatus status);
  void DeliverToken(const std::string& token);
  void DeliverMessage(const PushMessage& message);

  std::shared_ptr<const DependencyCheck> CheckAndFixDependencies() override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { analyticsEnabled = enabled; }
  void SubscribeTokenReceived(TokenHandler handler) override { tokenHandlers.push_back(std::move(handler)); }
  void SubscribeMessageReceived(MessageHandler handler) override { messageHandlers.push_back(std::move(handler)); }

 private:
  struct Check;
  std::vector<std::shared_ptr<Check>> waiting_;
};

class Messaging {
 public:
  // The service installed for the current runtime, else the offline one.
  static MessagingService& Service();
  // Installs `service` for the current runtime (null goes back to offline); removed before it goes away.
  static void Use(MessagingService* service);
};

}  // namespace engine
