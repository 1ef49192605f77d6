#pragma once
// A small web-request service: JSON (or body-less) requests and the upload of one JPEG picture
// as a multipart form. Requests run as routines on the HttpUtils object, which lives across
// scene loads; they end with it. libcurl does the transfer without blocking: each frame the
// routine lets it move on, so every callback arrives on the main thread, in a later frame than
// the call that asked, never inside it.
//
// Only http and https are spoken (redirects included); TLS certificates and host names are
// always verified. A failure reaches only onFailure, with an error text; nothing is retried.
// An exception thrown by a callback is logged and goes no further.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Routine;
}

namespace ropefall {

class HttpUtils : public eng::Behaviour {
 public:
  using Callback = std::function<void(const std::string&)>;

  // The live service object; made on a new scene object named "HttpUtils" when there is none.
  static HttpUtils* Instance();

  // `method` as sent ("GET", "POST", ...). A non-empty `jsonData` is sent as the UTF-8 body with
  // the header "content-type: application/json"; an empty one sends no body and no content type.
  // onSuccess gets the response text, onFailure the error text; either may be empty.
  static void SendRequest(const std::string& method, const std::string& url, Callback onSuccess,
                          Callback onFailure, const std::string& jsonData = {});
  // POSTs `bytes` as the form field "picture" with the given file name, typed image/jpeg.
  static void SendPostRequest(const std::string& url, std::vector<uint8_t> bytes,
                              const std::string& filename, Callback onSuccess, Callback onFailure);

  // The multipart boundary for a moment: "----" and the moment's tick count (100 ns units since
  // 0001-01-01, local wall clock) in lowercase hexadecimal.
  static std::string BoundaryFor(int64_t localTicks);
  // The multipart body of one picture.
  static std::string MultipartBody(const std::string& boundary, const std::vector<uint8_t>& bytes,
                                   const std::string& filename);

  // Forgets the cached instance (tests).
  static void Reset();

 private:
  static eng::Routine Request(std::string method, std::string url, Callback onSuccess,
                              Callback onFailure, std::string body,
                              std::vector<std::string> headers);
  static eng::Ref<HttpUtils>& Cached();
};

}  // namespace ropefall
