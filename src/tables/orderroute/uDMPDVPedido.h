#pragma once
// The order route's data module, created by the program start: it exists, in its global, from its
// creation until it is freed; the route's routines are TPDVPedido's (uPDVPedido.h).
#include <QObject>

class TDMPDVPedido : public QObject {
  Q_OBJECT
public:
  explicit TDMPDVPedido(QObject* parent = nullptr);
  ~TDMPDVPedido() override;
};

extern TDMPDVPedido* DMPDVPedido;
