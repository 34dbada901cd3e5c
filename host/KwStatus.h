#pragma once

// Statuses of the host's commands and input requests.
enum KwStatus {
  kKwNormal = 5100,   // the request got its answer; a command ran
  kKwNone = 5000,     // the user answered with nothing (Enter)
  kKwError = -5001,   // the request or command failed or was refused
  kKwCancel = -5002,  // the user cancelled
};
