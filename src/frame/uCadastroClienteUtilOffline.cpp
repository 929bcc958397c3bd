#include "frame/uCadastroClienteUtilOffline.h"

TFCadastroClienteUtilOffline* FCadastroClienteUtilOffline = nullptr;

TFCadastroClienteUtilOffline::TFCadastroClienteUtilOffline() : TabCliente(&ConnServidor), QListaCidade(&ConnServidor)
{
  ConnServidor.SetProviderName(QStringLiteral("postgreSQL"));
}
