#include "core/actualizaciones.h"

#include "core/tt.h"

int doy_ultima_actualizacion()
{
    TVlxQuery &q = *t->cons_act;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("select carv_0 from config01");
    q.Open();
    int v = q.Eof() ? 0 : q.FieldByName("carv_0").AsInteger();
    q.Close();
    return v < 15 ? 15 : v;
}

void ejecutarActualizacion(int n, bool grabar)
{
    if (!grabar)
        return;
    TVlxQuery &q = *t->cons_act_exec;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("update config01 set carv_0 = " + QString::number(n) + " where 1=1");
    q.ExecSQL();
    t->ult_act = n;
}
