#pragma once
// Mobile top-ups at the till (Ctrl+B): the card-payment client sells the credit; a successful answer is
// recorded as a top-up row and the money taken as a cash movement of the kind "Recarga".
class TRespostaTEF;

class TRecargaCelularPDV {
public:
  TRecargaCelularPDV() = delete;
  // The command: only while the till is free; every error ends it, without a message or a log record.
  static void EfetuaRecargaCelular();
  // No answer or an unsuccessful one records nothing. An error is shown once; a top-up row already
  // stored stays (the credit was sold).
  static void GravaRecargaCelular(const TRespostaTEF* Resposta);
};
