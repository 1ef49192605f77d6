/*
 * The constructor binds, listens and starts the thread, so Url works as soon as the object exists.
 * The thread accepts a client, reads one request, records it, answers and closes the connection.
 * Test and server threads share only the stop flag, which is atomic, and the request list, which a
 * mutex guards.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the web-request tests: one thread, one connection at a
// time, every wait bounded so a broken client cannot hang the test. It records what it received
// and answers by path:
//   /ok        200 "hello"
//   /echo      200 with the request body
//   /missing   404 "nope"
//   /to-file   302 to a file: URL
//   /to-ok     302 to /ok

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  bool Has(const std::string& name) const { return headers.count(name) > 0; }
  // An absent header and an empty one both give an empty string; Has tells them apart.
  std::string Header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

class LoopbackServer {
 public:
  LoopbackServer() {
    _listen = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port zero lets the system pick a free one, so tests running side by side do not collide.
    address.sin_port = 0;
    bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Clients can queue from here on, even before the thread reaches its first accept.
    listen(_listen, 8);
    socklen_t length = sizeof address;
    getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Run(); });
  }
  ~LoopbackServer() {
    _stop = true;
    // The thread must end before the socket closes, since it still polls that descriptor. It sees
    // the flag after at most about one 50 ms wait.
    _thread.join();
    close(_listen);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  // Returns a copy, so the caller can read it without the lock while the thread adds more.
  std::vector<ReceivedRequest> Requests() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
  }

 private:
  static bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
  }

  void Run() {
    while (!_stop) {
      if (!WaitReadable(_listen, 50)) continue;
      const int client = accept(_listen, nullptr, nullptr);
      if (client < 0) continue;
      Serve(client);
      close(client);
    }
  }

  void Serve(int client) {
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    size_t headerEnd = std::string::npos;
    size_t need = 0;
    char buffer[65536];
    while (std::chrono::steady_clock::now() < deadline && !_stop) {
      // Four bytes are the blank line's separator: with headers ending at 100 and a Content-Length
      // of 12, reading stops at 116 bytes.
      if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + need) break;
      if (!WaitReadable(client, 50)) continue;
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      data.append(buffer, static_cast<size_t>(n));
      // The search covers all data so far, because the separator may be split between two reads.
      if (headerEnd == std::string::npos &&
          (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
        ReceivedRequest probe = Parse(data.substr(0, headerEnd));
        need = probe.Has("content-length") ? std::stoul(probe.Header("content-length")) : 0;
      }
    }
    // Without complete headers nothing is recorded or answered. A body cut short by the deadline
    // or a closed connection is still recorded as far as it came.
    if (headerEnd == std::string::npos) return;
    ReceivedRequest request = Parse(data.substr(0, headerEnd));
    request.body = data.substr(headerEnd + 4);
    {
      // Recording comes before the answer, so a test that has its reply will find the request in
      // the list.
      std::lock_guard<std::mutex> lock(_mutex);
      _requests.push_back(request);
    }
    std::string status = "200 OK", body, extra;
    if (request.path == "/ok") {
      body = "hello";
    } else if (request.path == "/echo") {
      body = request.body;
    } else if (request.path == "/to-file") {
      status = "302 Found";
      extra = "Location: file:///etc/hostname\r\n";
    } else if (request.path == "/to-ok") {
      status = "302 Found";
      extra = "Location: /ok\r\n";
    } else {
      status = "404 Not Found";
      body = "nope";
    }
    const std::string response = "HTTP/1.1 " + status +
                                 "\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n" + extra + "\r\n" + body;
    // A client that has already gone must not raise SIGPIPE, which would end the whole test
    // process.
    send(client, response.data(), response.size(), MSG_NOSIGNAL);
  }

  static ReceivedRequest Parse(const std::string& head) {
    ReceivedRequest r;
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t a = first.find(' ');
    const size_t b = first.find(' ', a + 1);
    r.method = first.substr(0, a);
    // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the path is the 3 characters from 4.
    r.path = first.substr(a + 1, b - a - 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
      size_t end = head.find("\r\n", pos);
      // The head was cut before its blank line, so the last header has no line break of its own.
      if (end == std::string::npos) end = head.size();
      const std::string line = head.substr(pos, end - pos);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        size_t v = colon + 1;
        while (v < line.size() && line[v] == ' ') ++v;
        // A repeated header keeps its last value.
        r.headers[name] = line.substr(v);
      }
      pos = end + 2;
    }
    return r;
  }

  int _listen = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
  std::mutex _mutex;
  std::vector<ReceivedRequest> _requests;
};

}  // namespace test
