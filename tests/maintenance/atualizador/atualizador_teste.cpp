// A stand-in for the separate programs of the installation (the updater, the till itself): it carries a
// version resource and, when run, appends its own path and argument count to "chamadas.txt" beside it.
#include "platform/os/bvRecursoVersao.h"

#include <cstdio>
#include <string>

BV_RECURSO_VERSAO(BV_EMPRESA, BV_DESCRICAO, BV_VERSAO_ARQUIVO, BV_NOME_INTERNO, BV_PRODUTO);

int main(int argc, char** argv)
{
  std::string pasta = argv[0];
  const auto barra = pasta.rfind('/');
  pasta = barra == std::string::npos ? std::string(".") : pasta.substr(0, barra);
  if (FILE* f = std::fopen((pasta + "/chamadas.txt").c_str(), "a")) {
    std::fprintf(f, "%s %d\n", argv[0], argc - 1);
    std::fclose(f);
  }
  return 0;
}
