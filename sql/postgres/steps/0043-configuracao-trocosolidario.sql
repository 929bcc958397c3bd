-- The footer of a receipt whose change was donated, for rows made from now on.
alter table configuracao alter column pdvmsgtrocosolidario
  set default 'Obrigado Por Doar Seu Troco Para Campanha Troco Solidário';
