/*
 * Sends HTTP requests with libcurl without blocking the game, and hands the response or an error
 * text to a callback. Both public send methods prepare headers and a body, then start the same
 * Request coroutine on one shared component, which is created on first use. Request drives its own
 * curl multi handle once per frame until the transfer ends. Everything curl points into lives in a
 * Transfer, which is released before the callback runs.
 */
#include "foundation/web/HttpUtils.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include <curl/curl.h>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/routine/Routine.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "Http";
// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;

// libcurl's global setup has to precede its other calls; the function-local static runs it once,
// on the first request that gets this far.
void EnsureCurl() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ready;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Keeps the easy handle attached to its multi handle until both go; the order matters to libcurl.
struct Transfer {
  // Members are destroyed in reverse order, after the destructor body has detached the easy
  // handle: header list, then easy, then multi. Keep this declaration order.
  std::unique_ptr<CURLM, MultiDeleter> multi;
  std::unique_ptr<CURL, EasyDeleter> easy;
  std::unique_ptr<curl_slist, ListDeleter> headers;
  bool attached = false;
  // curl reads the body from here without copying it, so it must stay unchanged until the transfer
  // is over.
  std::string body;
  std::string response;
  // Starts zeroed, so an empty first character means curl wrote no message.
  char error[CURL_ERROR_SIZE] = {};
  ~Transfer() {
    if (attached) curl_multi_remove_handle(multi.get(), easy.get());
  }
};

// Called once per received chunk, which has no terminating zero. Returning any other count would
// make curl abort the transfer with a write error.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// RFC 9110 token characters: anything else could split the request line.
bool IsToken(std::string_view method) {
  if (method.empty()) return false;
  for (char c : method) {
    const auto u = static_cast<unsigned char>(c);
    const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                    std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

// A file name inside the part header: quotes and line breaks would end the header early.
std::string QuotedSafe(std::string_view name) {
  // Other bytes pass unchanged: a"b.jpg becomes a%22b.jpg.
  std::string out;
  for (char c : name) {
    if (c == '"')
      out += "%22";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

// An empty callback is allowed and means nobody is told of that outcome.
void Deliver(const HttpUtils::Callback& callback, const std::string& text) {
  if (!callback) return;
  eng::Guarded(kTag, "a request callback", [&] { callback(text); });
}
}  // namespace

// The initialiser registers the reset hook exactly once. The hook calls Cached() only when it runs
// later; calling it during the initialisation would re-enter the static being built.
eng::Ref<HttpUtils>& HttpUtils::Cached() {
  static eng::Ref<HttpUtils> instance = [] {
    StaticRegistry::Register("HttpUtils._Instance", [] { Cached().Reset(); });
    return eng::Ref<HttpUtils>();
  }();
  return instance;
}

void HttpUtils::Reset() { Cached().Reset(); }

// Builds the component again whenever the cached reference is empty, such as on the first request
// after Reset.
HttpUtils* HttpUtils::Instance() {
  eng::Ref<HttpUtils>& cached = Cached();
  if (!cached) {
    eng::GameObject* go = eng::GameObject::Create("HttpUtils");
    cached = go->AddComponent<HttpUtils>();
    eng::DontDestroyOnLoad(go);
  }
  return cached.Get();
}

std::string HttpUtils::BoundaryFor(int64_t localTicks) {
  // Room enough: a 64-bit value needs at most 16 hexadecimal digits and a terminator. Ticks of 255
  // give "----ff".
  char hex[32];
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(localTicks));
  return std::string("----") + hex;
}

std::string HttpUtils::MultipartBody(const std::string& boundary, const std::vector<uint8_t>& bytes,
                                     const std::string& filename) {
  // In the body the boundary gets two extra leading dashes, and the closing one two trailing
  // dashes as well; the request header carries it bare.
  std::string body = "\r\n--" + boundary + "\r\n";
  body += "Content-Disposition: form-data; name=\"picture\"; filename=\"" + QuotedSafe(filename) +
          "\"\r\n";
  body += "Content-Type: image/jpeg\r\n\r\n";
  // Appended by length, so zero bytes inside the image are kept.
  body.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  body += "\r\n--" + boundary + "--\r\n";
  return body;
}

void HttpUtils::SendRequest(const std::string& method, const std::string& url, Callback onSuccess,
                            Callback onFailure, const std::string& jsonData) {
  std::vector<std::string> headers;
  // Without JSON the header list stays empty, which Request takes as the sign to suppress curl's
  // own content type.
  if (!jsonData.empty()) headers.push_back("content-type: application/json");
  Instance()->StartRoutine(Request(method, url, std::move(onSuccess), std::move(onFailure),
                                   jsonData, std::move(headers)));
}

void HttpUtils::SendPostRequest(const std::string& url, std::vector<uint8_t> bytes,
                                const std::string& filename, Callback onSuccess,
                                Callback onFailure) {
  const auto sinceEpoch = eng::Platform::Get().Clock().LocalNow().time_since_epoch();
  // Nanoseconds become 100 ns ticks, then move to the year 1 origin: one second after 1970 began
  // is 621355968010000000.
  const int64_t ticks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100 +
      kTicksAtUnixEpoch;
  // The header and the body must use this same value, or the server cannot find the part.
  const std::string boundary = BoundaryFor(ticks);
  std::vector<std::string> headers{"content-type: multipart/form-data; boundary=" + boundary};
  Instance()->StartRoutine(Request("POST", url, std::move(onSuccess), std::move(onFailure),
                                   MultipartBody(boundary, bytes, filename), std::move(headers)));
}

// Parameters are taken by value because the coroutine outlives the call that started it, and
// references to the caller's strings would dangle.
eng::Routine HttpUtils::Request(std::string method, std::string url, Callback onSuccess,
                                Callback onFailure, std::string body,
                                std::vector<std::string> headers) {
  // Never answer inside the call that asked.
  co_await eng::NextFrame();
  if (!IsToken(method)) {
    Deliver(onFailure, "invalid request method");
    co_return;
  }
  EnsureCurl();
  // On the heap, so the addresses given to curl stay fixed and `finish` can free it early. After
  // `finish` both `t` and `easy` are unusable, so each call is followed by a return or the end.
  auto t = std::make_unique<Transfer>();
  // The transfer is released before a callback runs, so a callback that throws or starts
  // another request leaves nothing of this one behind.
  auto finish = [&t](const Callback& callback, const std::string& text) {
    t.reset();
    Deliver(callback, text);
  };
  t->multi.reset(curl_multi_init());
  t->easy.reset(curl_easy_init());
  if (!t->multi || !t->easy) {
    finish(onFailure, "cannot start a web request");
    co_return;
  }
  t->body = std::move(body);
  CURL* easy = t->easy.get();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have a separate scheme limit, so both options are set.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Limits the connection phase only, not the time a download may take.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->response);

  // These three methods send a body even when it is empty, so the request states a length of 0.
  const bool sendsBody =
      !t->body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
  if (sendsBody) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.data());
    // The explicit size lets the body contain zero bytes, as an image does.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    // curl would otherwise add a form content type of its own, and wait for 100-continue.
    if (headers.empty()) headers.push_back("Content-Type:");
    headers.push_back("Expect:");
  }
  // HEAD needs curl's own option, or curl would wait for a response body that never comes.
  // CUSTOMREQUEST only replaces the method word, so a PUT with a body is sent the way curl sends a
  // POST.
  if (method == "GET" && !sendsBody)
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  else if (method == "HEAD" && !sendsBody)
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  else
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  for (const std::string& header : headers) {
    // A failed append returns null and leaves the old list intact, still owned by the Transfer.
    curl_slist* grown = curl_slist_append(t->headers.get(), header.c_str());
    if (!grown) {
      finish(onFailure, "cannot build the request headers");
      co_return;
    }
    (void)t->headers.release();  // `grown` is the same list, one entry longer
    t->headers.reset(grown);
  }
  if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers.get());

  if (curl_multi_add_handle(t->multi.get(), easy) != CURLM_OK) {
    finish(onFailure, "cannot start a web request");
    co_return;
  }
  // Set only after a successful add, so the destructor never detaches a handle that was not
  // attached.
  t->attached = true;
  for (;;) {
    int running = 0;
    // Does the work that is ready now and returns without waiting for the network.
    if (curl_multi_perform(t->multi.get(), &running) != CURLM_OK) {
      finish(onFailure, "the web request failed");
      co_return;
    }
    // Tested before yielding, so a finished transfer is handled in the same frame.
    if (running == 0) break;
    co_await eng::NextFrame();
  }

  CURLcode result = CURLE_OK;
  int left = 0;
  // No running transfers means it ended, not that it succeeded; the outcome is in the message
  // queue.
  while (CURLMsg* message = curl_multi_info_read(t->multi.get(), &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
  }
  if (result != CURLE_OK) {
    // The text is copied out of the Transfer before `finish` destroys it.
    finish(onFailure,
           t->error[0] ? std::string(t->error) : std::string(curl_easy_strerror(result)));
    co_return;
  }
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // curl counts an answered request as a success whatever its status, so a 404 has to be turned
  // into a failure here. The callback gets "HTTP/1.1 404", not the response body.
  if (status >= 400) {
    finish(onFailure, "HTTP/1.1 " + std::to_string(status));
    co_return;
  }
  // Moved out first because `finish` frees the Transfer before it delivers the text.
  std::string response = std::move(t->response);
  finish(onSuccess, response);
}

}  // namespace ropefall
