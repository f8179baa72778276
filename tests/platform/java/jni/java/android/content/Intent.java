package android.content;

import com.vexlo.test.PluginScript;

/** Stands in for Android's explicit intent: only what the lobby's privacy button uses. */
public class Intent {
  private Class<?> target;

  public Intent() {
    PluginScript.note("Intent.<init>");
  }

  public Intent setClass(Context packageContext, Class<?> cls) {
    target = cls;
    PluginScript.note("Intent.setClass", packageContext, cls.getName());
    return this;
  }

  @Override
  public String toString() {
    return "intent of " + (target == null ? "nothing" : target.getName());
  }
}
