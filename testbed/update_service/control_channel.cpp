/*
 * Sends a command to a local service over TCP and returns its answer. Command opens a new
 * connection each time, sends the whole message, then reads the answer field by field. Any failure
 * on the way ends in the exception from Require.
 */
#include "testbed/update_service/control_channel.h"

#include <winsock2.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "platform/unique_handle.h"

namespace stand_in {
namespace {

using UniqueSocket = platform::UniqueResource<SOCKET, closesocket>;

void Require(bool condition) {
  if (!condition) throw std::runtime_error("with_service.py does not answer");
}

UniqueSocket Connect() {
  const char* const port = std::getenv("TESSELO_CONTROL_PORT");
  WSADATA library;
  // Winsock has to be started before the socket is created.
  Require(port && WSAStartup(MAKEWORD(2, 2), &library) == 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::atoi(port))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  UniqueSocket channel(socket(AF_INET, SOCK_STREAM, 0));
  // A failed socket() is caught here as well, since connect fails on an invalid socket.
  Require(connect(channel.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
  return channel;
}

// Copies the number's four bytes in memory order, little-endian on Windows: 5 becomes 05 00 00 00.
std::string Number(uint32_t number) { return {reinterpret_cast<char*>(&number), sizeof(number)}; }

void Receive(const UniqueSocket& channel, char* buffer, int size) {
  while (size > 0) {
    // recv may deliver only part of what was asked for, and gives 0 once the other side has
    // closed. An empty field never gets here.
    const int received = recv(channel.get(), buffer, size, 0);
    Require(received > 0);
    buffer += received;
    size -= received;
  }
}

uint32_t ReceiveNumber(const UniqueSocket& channel) {
  uint32_t number = 0;
  Receive(channel, reinterpret_cast<char*>(&number), sizeof(number));
  return number;
}

}  // namespace

std::vector<std::string> Command(const std::vector<std::string>& message) {
  std::string bytes = Number(message.size());
  for (const std::string& field : message) bytes += Number(field.size()) + field;
  const UniqueSocket channel = Connect();
  Require(send(channel.get(), bytes.data(), bytes.size(), 0) == std::ssize(bytes));

  std::vector<std::string> answer(ReceiveNumber(channel));
  for (std::string& field : answer) {
    field.resize(ReceiveNumber(channel));
    Receive(channel, field.data(), field.size());
  }
  return answer;
}

}  // namespace stand_in
